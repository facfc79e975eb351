// The word library's own texts, written once here in UTF-8 and handed out in code page 936.
#include "Category.h"
#include "GbkCodec.h"
#include "LibraryAdditions.h"
#include "SupportGroup.h"
#include "WordLibrary.h"

#include <algorithm>

namespace qingtan {
namespace {

// CategoryName reads position IndexOf(category), and CategoryFromName maps position i back to
// kAllCategories[i]. The two agree only while this order follows kAllCategories. These UTF-8 names
// are also the ones LibraryFileText searches for.
constexpr std::array<std::string_view, kCategoryCount> kCategoryNamesUtf8{
    "不文明用语", "疑似欺骗", "刺激消费", "歧视用语", "通用", "化妆品", "普通商品",
};

const std::array<AnsiText, kCategoryCount>& categoryNames() {
    // Converted once, on first use, through the language's static initialization.
    static const std::array<AnsiText, kCategoryCount> names = [] {
        std::array<AnsiText, kCategoryCount> gbk;
        std::transform(kCategoryNamesUtf8.begin(), kCategoryNamesUtf8.end(), gbk.begin(), GbkCodec::fromUtf8);
        return gbk;
    }();
    return names;
}

} // namespace

const AnsiText& CategoryName(Category category) {
    return categoryNames()[IndexOf(category)];
}

std::string_view CategoryNameUtf8(Category category) {
    return kCategoryNamesUtf8[IndexOf(category)];
}

// Compares code page 936 bytes exactly, so a name that is not a category, 例外词 included, gives
// nothing.
std::optional<Category> CategoryFromName(std::string_view gbkName) {
    const auto& names = categoryNames();
    const auto hit = std::find(names.begin(), names.end(), gbkName);
    if (hit == names.end()) {
        return std::nullopt;
    }
    return kAllCategories[static_cast<std::size_t>(hit - names.begin())];
}

const AnsiText& LibraryLoadErrorText() {
    // This text and the status texts below are converted from UTF-8 once, on first use, and then
    // kept.
    static const AnsiText text =
        GbkCodec::fromUtf8("加载词库可能出错，请联系作者，Q群：") + AnsiText(SupportGroupNumber);
    return text;
}

const AnsiText& ExceptionsFileDamagedText() {
    static const AnsiText text = GbkCodec::fromUtf8("例外词文件douyin_allow.txt有误，只用了其中完好的行");
    return text;
}

const AnsiText& ClaimsFileDamagedText() {
    static const AnsiText text = GbkCodec::fromUtf8("规则文件douyin_claims.txt有误，只用了其中完好的规则");
    return text;
}

const AnsiText& OwnWordsFileDamagedText() {
    static const AnsiText text = GbkCodec::fromUtf8("自定义词库.txt有误，只用了其中完好的行，请检查修正");
    return text;
}

const AnsiText& ExceptionsFileUnreadableText() {
    static const AnsiText text = GbkCodec::fromUtf8("无法读取例外词文件douyin_allow.txt，其中的例外词都没有用上");
    return text;
}

const AnsiText& ClaimsFileUnreadableText() {
    static const AnsiText text = GbkCodec::fromUtf8("无法读取规则文件douyin_claims.txt，其中的规则都没有用上");
    return text;
}

const AnsiText& OwnWordsFileUnreadableText() {
    static const AnsiText text = GbkCodec::fromUtf8("无法读取自定义词库.txt，其中的词都没有用上，请检查");
    return text;
}

} // namespace qingtan
