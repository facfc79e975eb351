/*
 * Names the program's files and settings texts in code page 936, and checks whether a version text
 * is fit to publish by walking it character by character.
 */
#include "LibraryFiles.h"

#include "GbkCodec.h"
#include "GbkLiteral.h"

namespace qingtan {
namespace {

// The settings section and key both return this one text.
const AnsiText& settingsName() {
    return GbkText<"词库配置">();
}

bool isPrintableAscii(unsigned char byte) {
    return byte >= 0x20 && byte <= 0x7E;
}

// A lead byte 81-FE and a trail byte 40-FE other than 7F: one character of code page 936.
bool isDoubleByteCharacter(unsigned char lead, unsigned char trail) {
    return lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
}

} // namespace

bool IsPublishableVersion(std::string_view gbkText) {
    if (gbkText.empty() || gbkText.size() > kMaxVersionBytes) {
        return false;
    }
    // Steps one byte for printable ASCII and two for a valid lead/trail pair. For example, "ab"
    // followed by a lead byte 0xB0 and a trail byte 0xA1 passes in three steps, while a lead byte
    // as the last byte fails because pos + 1 is not below the size. A tab fails both tests.
    for (std::size_t pos = 0; pos < gbkText.size();) {
        const auto byte = static_cast<unsigned char>(gbkText[pos]);
        if (isPrintableAscii(byte)) {
            ++pos;
        } else if (pos + 1 < gbkText.size() &&
                   isDoubleByteCharacter(byte, static_cast<unsigned char>(gbkText[pos + 1]))) {
            pos += 2;
        } else {
            return false;
        }
    }
    return true;
}

std::filesystem::path OwnWordsFileName() {
    return std::filesystem::path(u8"自定义词库.txt");
}

std::filesystem::path SettingsFileName() {
    return std::filesystem::path(u8"配置.ini");
}

const AnsiText& SettingsSectionName() {
    return settingsName();
}

const AnsiText& SettingsKeyName() {
    return settingsName();
}

const AnsiText& OnlineSourceValue() {
    static const AnsiText value = GbkCodec::fromUtf8(kOnlineSourceUtf8);
    return value;
}

const AnsiText& LocalSourceValue() {
    static const AnsiText value = GbkCodec::fromUtf8(kLocalSourceUtf8);
    return value;
}

} // namespace qingtan
