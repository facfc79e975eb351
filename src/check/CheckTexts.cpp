// The check's and the report's texts, written once here in UTF-8 and handed out in code page 936; the finding
// details' texts stay in UTF-8.
#include "CheckTexts.h"

#include "FindingDetails.h"
#include "GbkCodec.h"
#include "GbkLiteral.h"

#include <array>

namespace qingtan {
namespace {

// One category's two section texts, already in code page 936.
struct SectionTexts {
    AnsiText nothingFound;
    AnsiText heading;
};

// The report names 不文明用语 and 歧视用语 once; the other five carry their name followed by 用语.
constexpr std::array<std::string_view, kCategoryCount> kSectionTitlesUtf8{
    "不文明用语", "疑似欺骗用语", "刺激消费用语", "歧视用语", "通用用语", "化妆品用语", "普通商品用语",
};

// Converts every section text on the first call only and hands back the same array afterwards; C++
// runs a function-local static's initialization once, even when several threads call.
const std::array<SectionTexts, kCategoryCount>& sectionTexts() {
    static const std::array<SectionTexts, kCategoryCount> texts = [] {
        std::array<SectionTexts, kCategoryCount> gbk;
        for (std::size_t i = 0; i < kCategoryCount; ++i) {
            const std::string title(kSectionTitlesUtf8[i]);
            // Three CR LF pairs close the section, as ComposeReport closes a found section after
            // its words.
            gbk[i].nothingFound = GbkCodec::fromUtf8(title + "检测结果：\r\n未发现违规词\r\n\r\n\r\n");
            gbk[i].heading = GbkCodec::fromUtf8(title + "检测结果：（发现违规词）\r\n");
        }
        return gbk;
    }();
    return texts;
}

// Why each category's words are banned, from the public rules the default library was written from.
constexpr std::array<std::string_view, kCategoryCount> kReasonsUtf8{
    "粗俗或生造的网络用语不宜使用，广电总局2014年的通知规范节目和广告中生造的成语，新华社禁用词和人民日报关于网络低俗语"
    "言"
    "的舆情报告（2015年）也列出了这类说法。",
    "对功效或安全性作断言、保证的说法涉嫌欺骗，《广告法》第十六条、第十八条禁止医疗、药品、医疗器械和保健食品广告作出"
    "这类断言或保证。",
    "不给出具体日期的催促抢购，直播带货的用语指南把“随时结束”“仅此一次”“最后一波”等说法列为禁用，“今日”“倒计时”"
    "等时间词须写明具体日期。",
    "《广告法》第九条第（九）项规定广告不得含有民族、种族、宗教、性别歧视的内容，新华社禁用词和中国残联的说明也把对残疾"
    "人的贬称列为禁用。",
    "《广告法》第九条第（一）（二）（三）项规定广告不得使用“国家级”“最高级”“最佳”等用语，不得使用国旗、国歌、国徽、"
    "军旗、军歌、军徽，不得使用国家机关的名义。",
    "化妆品的名称和标签不得用医疗、绝对化或虚假夸大的用语，见原食品药品监管部门《化妆品命名指南》（2010年）和化妆品标签"
    "标识禁用语清单；药监部门还指出“药妆”“医学护肤品”在法规中并不存在，普通化妆品不得宣称祛斑美白。",
    "《广告法》第十七条规定，除医疗、药品、医疗器械广告外，其他广告不得使用医疗用语；保健食品广告受第十八条约束，只能宣"
    "称"
    "注册的功能，市场监管总局2018年的通知列出了允许的27项功能及常见的虚假宣称。",
};

} // namespace

const AnsiText& TitlePlaceholderText() {
    return GbkText<"请在此输入你要检测的标题！">();
}

const AnsiText& NothingEnteredText() {
    return GbkText<"错误提示：尚未输入内容！">();
}

const AnsiText& CheckCompletedText() {
    return GbkText<"检测完成，请查收检测报告！">();
}

const AnsiText& NothingFoundText(Category category) {
    return sectionTexts()[IndexOf(category)].nothingFound;
}

const AnsiText& FoundHeading(Category category) {
    return sectionTexts()[IndexOf(category)].heading;
}

std::string_view ExactPlacesHeadingUtf8() {
    return "违规词位置：（发现违规词）\r\n";
}

std::string_view VariantsHeadingUtf8() {
    return "疑似变体检测结果：（发现疑似变体）\r\n";
}

std::string_view NoVariantsTextUtf8() {
    return "疑似变体检测结果：\r\n未发现疑似变体\r\n\r\n\r\n";
}

std::string_view ReasonsHeadingUtf8() {
    return "违规原因：\r\n";
}

std::string_view OwnWordMarkUtf8() {
    return "（自定义）";
}

std::string_view ClaimsHeadingUtf8() {
    return "疑似违规宣称检测结果：（发现疑似违规宣称）\r\n";
}

std::string_view NoClaimsTextUtf8() {
    return "疑似违规宣称检测结果：\r\n未发现疑似违规宣称\r\n\r\n\r\n";
}

// A Form variant gets no mark: its case breaks out to the empty view below.
std::string_view VariantKindMarkUtf8(VariantKind kind) {
    switch (kind) {
    case VariantKind::Pinyin:
        return "（拼音）";
    case VariantKind::Homophone:
        return "（疑似谐音）";
    case VariantKind::Form:
        break;
    }
    return {};
}

std::string_view CategoryReasonUtf8(Category category) {
    return kReasonsUtf8[IndexOf(category)];
}

std::string CharacterPlaceUtf8(std::size_t first, std::size_t last) {
    // The dash appears only when the span covers more than one character: (4, 4) gives 第4字 and (4,
    // 6) gives 第4-6字.
    return "第" + std::to_string(first) + (last == first ? std::string() : "-" + std::to_string(last)) + "字";
}

std::string OtherSpellingsUtf8(const std::vector<std::string>& spellings) {
    std::string text = "（又作";
    for (std::size_t i = 0; i < spellings.size(); ++i) {
        // The first spelling goes in with no separator and each later one after 、, so {Top1, top1}
        // gives （又作Top1、top1）.
        text += (i == 0 ? "" : "、") + spellings[i];
    }
    return text + "）";
}

std::string FindingSummaryUtf8(std::size_t words, std::size_t variants, std::size_t claims) {
    // When nothing of any kind is found, one fixed line is returned and no count is named.
    if (words == 0 && variants == 0 && claims == 0) {
        return "检测结果：未发现违规词和疑似变体";
    }
    const std::string wordPart = words == 0 ? "未发现违规词" : "违规词 " + std::to_string(words) + " 个";
    const std::string variantPart = variants == 0 ? "未发现疑似变体" : "疑似变体 " + std::to_string(variants) + " 个";
    // The claim part is left out entirely when there are no claims. For example, (2, 0, 0) gives
    // 检测结果：违规词 2 个，未发现疑似变体.
    const std::string claimPart = claims == 0 ? "" : "，疑似违规宣称 " + std::to_string(claims) + " 个";
    return "检测结果：" + wordPart + "，" + variantPart + claimPart;
}

} // namespace qingtan
