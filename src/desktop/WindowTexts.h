#pragma once

#include "LibraryState.h"
#include "OwnWordsChange.h"
#include "TextTypes.h"
#include "VariantFinding.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

namespace qingtan {

// The Chinese texts of the two windows, shared by both front ends. Each is written once, in UTF-8, in
// WindowTexts.cpp and given as UTF-16, the form both toolkits take; the status line's texts are code page 936.

WideText MainWindowTitle();   // 青檀工具箱
WideText ReportWindowTitle(); // 青檀词镜报告[按Esc键可以快速关闭]
// After the report window's summary line when the check could not look for every written form.
WideText VariantsUncheckedNote();    // （本程序未能检测变体写法）
WideText TraditionalUncheckedNote(); // （繁体字未能检测：找不到繁简转换词典）
WideText TitleCheckTab();            // 标题检测
WideText HotListTab();               // 热榜查询
WideText StatusGroup();              // 运行状态
WideText CheckAllBox();              // 全部检测
WideText CheckAllHint();             // （默认全部检测）
WideText CategoryBox(Category category);
WideText OnlineButton(); // 在线词库
WideText LocalButton();  // 本地词库
WideText CheckButton();  // 检测
WideText EditLibraryButton();
WideText OfficialListsGroup();
WideText ThirdPartyListsGroup();
WideText HotListButton(int index); // 0..3: 热点榜, 今日热门视频, 娱乐明星榜, 体育热力榜
WideText PendingText();            // 等待添加……
WideText SwitchCaption();          // 是否需要切换词库
WideText SwitchToLocalQuestion();
WideText SwitchToOnlineQuestion();
WideText UpdatingText();     // shown while the library is refreshed at start-up
WideText CodecMissingText(); // the system cannot convert GBK text: the program cannot run
// The user's data folder (or the default library to seed it with) cannot be made or read: the program cannot run.
WideText DataFolderFailedText(const std::filesystem::path& folder, const std::filesystem::path& failedPath);
WideText CloseWindowTip();    // 关闭
WideText MinimiseWindowTip(); // 最小化
// The line beside the status line, e.g. "词库 1032 词 · 版本 2024-06"; says when the library is damaged or the
// update failed. Its tooltip: the words of each category, the version, the load and update state.
WideText LibraryStateLine(const LibraryState& state);
WideText LibraryStateDetails(const LibraryState& state);
AnsiText CannotOpenLibraryText(const std::filesystem::path& file); // the status line's text, code page 936
// The title box's tooltip when more words were found than it highlights: 另有 N 处… (at most `most` highlighted).
WideText HighlightsLeftOutText(std::size_t leftOut, std::size_t most);
// The title box's tooltip lines: a word and the categories it stands in (最好：化妆品、普通商品); a variant by its
// kind (疑似变体：第一, 疑似变体（拼音）：第一, 疑似谐音：绝对); a claim rule and its category
// (疑似违规宣称：瘦身承诺（普通商品）).
WideText WordToolTipLine(const WideText& word, const std::vector<Category>& categories);
WideText VariantToolTipLine(const WideText& word, VariantKind kind);
WideText ClaimToolTipLine(const WideText& rule, Category category);
// 配置.ini could not be written: the status line's text, and the question asked when the window closes over it.
AnsiText SourceNotSavedText(const std::filesystem::path& settingsFile);
WideText SourceNotSavedCaption();
WideText CloseWithoutSavingQuestion(const std::filesystem::path& settingsFile);

AnsiText StartedStatus(); // 程序已启动

// The title box's context menu and the own-words dialog. The menu's categories are CategoryBox's names.
WideText AddExceptionMenuItem();                                // 加入例外词
WideText AddOwnWordMenu();                                      // 加入违规词
WideText OwnWordsMenuItem();                                    // 自定义词库…
WideText OwnWordsDialogTitle();                                 // 自定义词库
WideText OwnEntryKind(const std::optional<Category>& category); // a category's name, or 例外词
WideText OwnEntryLine(const OwnEntry& entry);                   // 通用：顶流, 例外词：最近
WideText OwnWordEditLabel();                                    // 词语：
WideText OwnWordKindLabel();                                    // 类别：
WideText AddEntryButton();                                      // 添加
WideText RemoveEntryButton();                                   // 删除
WideText CloseDialogButton();                                   // 关闭
WideText OwnWordsFileLine(const std::filesystem::path& file);   // where the file is kept
// The status line's text for an addition or removal (code page 936), and its colour: green when made, red when
// refused or not saved, black when there was nothing to do.
AnsiText OwnChangeText(const OwnChange& change, const std::optional<Category>& category,
                       const std::filesystem::path& file);
ColorRef OwnChangeColour(OwnChangeOutcome outcome);

} // namespace qingtan
