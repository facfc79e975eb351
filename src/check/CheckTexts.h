#pragma once

#include "Category.h"
#include "TextTypes.h"
#include "VariantFinding.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qingtan {

// The check's and the report's fixed texts, in code page 936.
const AnsiText& TitlePlaceholderText();     // 请在此输入你要检测的标题！
const AnsiText& NothingEnteredText();       // 错误提示：尚未输入内容！
const AnsiText& CheckCompletedText();       // 检测完成，请查收检测报告！
const AnsiText& NothingFoundText(Category); // e.g. 通用用语检测结果：\r\n未发现违规词\r\n\r\n\r\n
const AnsiText& FoundHeading(Category);     // e.g. 通用用语检测结果：（发现违规词）\r\n

// The finding details' texts, in UTF-8 with CR LF line ends (see FindingDetails.h, whose CategoryReasonUtf8 is
// written here too).
std::string_view ExactPlacesHeadingUtf8(); // 违规词位置：（发现违规词）\r\n
std::string_view VariantsHeadingUtf8();    // 疑似变体检测结果：（发现疑似变体）\r\n
std::string_view NoVariantsTextUtf8();     // 疑似变体检测结果：\r\n未发现疑似变体\r\n\r\n\r\n
std::string_view ReasonsHeadingUtf8();     // 违规原因：\r\n
std::string_view OwnWordMarkUtf8();        // （自定义）
std::string_view ClaimsHeadingUtf8();      // 疑似违规宣称检测结果：（发现疑似违规宣称）\r\n
std::string_view NoClaimsTextUtf8(); // 疑似违规宣称检测结果：\r\n未发现疑似违规宣称\r\n\r\n\r\n
// After a variant's word: nothing for another form, "（拼音）" or "（疑似谐音）".
std::string_view VariantKindMarkUtf8(VariantKind kind);
// "第4字" for one character, "第4-6字" for more.
std::string CharacterPlaceUtf8(std::size_t first, std::size_t last);
// "（又作Top1、top1）" for the other spellings found at a variant's places.
std::string OtherSpellingsUtf8(const std::vector<std::string>& spellings);
// The summary line above the report, from the number of words found, of places holding a variant and of places where
// a claim rule holds.
std::string FindingSummaryUtf8(std::size_t words, std::size_t variants, std::size_t claims);

} // namespace qingtan
