#include "LibraryFileText.h"

#include "Category.h"
#include "GbkCodec.h"
#include "LibraryAdditions.h"

#include <algorithm>

namespace qingtan {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// "<" cannot be a trail byte in GBK, so this search is quick on a large GBK library that names nothing in UTF-8.
// An exceptions line counts too: the own-words file may hold nothing else.
bool namesACategoryInUtf8(std::string_view bytes) {
    const auto names = [bytes](std::string_view name) {
        return bytes.find("<" + std::string(name) + ">|") != std::string_view::npos;
    };
    return names(kExceptionsLineNameUtf8) || std::any_of(kAllCategories.begin(), kAllCategories.end(),
                                                         [&](Category c) { return names(CategoryNameUtf8(c)); });
}

bool isValidUtf8(std::string_view bytes) {
    return GbkCodec::wideToUtf8(GbkCodec::utf8ToWide(bytes)) == bytes;
}

} // namespace

bool IsUtf8LibraryFile(std::string_view bytes) {
    return bytes.starts_with(kUtf8ByteOrderMark) || (namesACategoryInUtf8(bytes) && isValidUtf8(bytes));
}

AnsiText LibraryFileText(std::string_view bytes) {
    if (bytes.starts_with(kUtf8ByteOrderMark)) {
        return GbkCodec::fromUtf8(bytes.substr(kUtf8ByteOrderMark.size()));
    }
    if (namesACategoryInUtf8(bytes) && isValidUtf8(bytes)) {
        return GbkCodec::fromUtf8(bytes);
    }
    return AnsiText(bytes);
}

} // namespace qingtan
