// Every Chinese text of the two windows, written once here in UTF-8.
#include "WindowTexts.h"

#include "GbkCodec.h"
#include "LibraryAdditions.h"
#include "LibraryFiles.h"
#include "TextUtilities.h"

#include <array>
#include <string>
#include <vector>

namespace qingtan {
namespace {

// Each window text passes through here: the literals in this file are UTF-8, and the views take
// UTF-16 WideText.
WideText wide(std::string_view utf8) {
    return GbkCodec::utf8ToWide(utf8);
}

// Plain decimal digits from std::to_string, with no grouping: 1234 becomes "1234".
WideText number(std::size_t value) {
    return wide(std::to_string(value));
}

// The path's UTF-16 form, joined into the wide texts as it stands; the Ansi texts built from it go
// through WideToOemText afterwards.
WideText fromPath(const std::filesystem::path& path) {
    return path.u16string();
}

// HotListButton reads this with at(), so an index outside 0 to 3 throws std::out_of_range; a
// negative int turns into a huge size_t and throws as well.
constexpr std::array<std::string_view, 4> kHotListButtons{"热点榜", "今日热门视频", "娱乐明星榜", "体育热力榜"};

// LibraryStateLine keeps the first 19 units and adds one ellipsis, so the shown version is never
// longer than 20 units.
constexpr std::size_t kVersionShown = 20; // a long version text is cut in the line, shown whole in the tooltip

// A wider set than the own-words check uses: tab through carriage return, NEL, no-break space,
// U+1680, U+2000 to U+200A, the line and paragraph separators, narrow no-break space, medium
// mathematical space and the ideographic space.
bool isBlank(char16_t unit) {
    return unit == u' ' || (unit >= u'\t' && unit <= u'\r') || unit == 0x85 || unit == 0xA0 || unit == 0x1680 ||
           (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 || unit == 0x2029 || unit == 0x202F || unit == 0x205F ||
           unit == 0x3000;
}

// Takes the text by value and pops trailing blanks in place, then copies from the first non-blank.
// All-blank text ends empty: the back loop empties it, and substr(0) of an empty string is empty.
WideText trimmed(WideText text) {
    while (!text.empty() && isBlank(text.back())) {
        text.pop_back();
    }
    std::size_t first = 0;
    while (first < text.size() && isBlank(text[first])) {
        ++first;
    }
    return text.substr(first);
}

// The emptiness test looks at the raw version, so a version made only of blanks comes out as empty
// text rather than as 无.
WideText versionText(const LibraryState& state) {
    return state.version.empty() ? wide("无") : trimmed(AnsiToWide(state.version));
}

// Puts LF between lines and none after the last, so an empty vector gives empty text and one line
// comes back unchanged.
WideText joinedLines(const std::vector<WideText>& lines) {
    WideText text;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        text += (index == 0 ? u"" : u"\n") + lines[index];
    }
    return text;
}

} // namespace

WideText MainWindowTitle() {
    return wide("青檀工具箱");
}
WideText ReportWindowTitle() {
    return wide("青檀词镜报告[按Esc键可以快速关闭]");
}
WideText VariantsUncheckedNote() {
    return wide("（本程序未能检测变体写法）");
}
WideText TraditionalUncheckedNote() {
    return wide("（繁体字未能检测：找不到繁简转换词典）");
}
WideText TitleCheckTab() {
    return wide("标题检测");
}
WideText HotListTab() {
    return wide("热榜查询");
}
WideText StatusGroup() {
    return wide("运行状态");
}
WideText CheckAllBox() {
    return wide("全部检测");
}
WideText CheckAllHint() {
    return wide("（默认全部检测）");
}
WideText CategoryBox(Category category) {
    return wide(CategoryNameUtf8(category));
}
WideText OnlineButton() {
    return wide(kOnlineSourceUtf8);
}
WideText LocalButton() {
    return wide(kLocalSourceUtf8);
}
WideText CheckButton() {
    return wide("检测");
}
WideText EditLibraryButton() {
    return wide("词库编辑");
}
WideText OfficialListsGroup() {
    return wide("官方榜单");
}
WideText ThirdPartyListsGroup() {
    return wide("第三方榜单");
}
WideText HotListButton(int index) {
    return wide(kHotListButtons.at(static_cast<std::size_t>(index)));
}
WideText PendingText() {
    return wide("等待添加……");
}
WideText SwitchCaption() {
    return wide("是否需要切换词库");
}
WideText SwitchToLocalQuestion() {
    return wide("请确认是否要切换到本地词库，如果使用本地词库，将不再自动更新词库");
}
WideText SwitchToOnlineQuestion() {
    return wide("请确认是否要切换到在线词库，如果使用在线词库，将会覆盖本地词库");
}
WideText UpdatingText() {
    return wide("正在检查词库更新……");
}

// Composed in UTF-16 so that the path keeps its characters, then converted to the AnsiText that
// the status line takes.
AnsiText CannotOpenLibraryText(const std::filesystem::path& file) {
    return WideToOemText(wide("无法打开词库文件，请用文本编辑器打开：") + fromPath(file));
}

// Builds a note with both counts: for example, leftOut 5 and most 200 give 另有 5 处未标出颜色（最多标出 200
// 处）, followed by the pointer to the report.
WideText HighlightsLeftOutText(std::size_t leftOut, std::size_t most) {
    return wide("另有 ") + number(leftOut) + wide(" 处未标出颜色（最多标出 ") + number(most) +
           wide(" 处），全部违规词见检测报告");
}

// Categories are joined with 、 and nothing goes before the first, so an empty list leaves only the
// word and its colon.
WideText WordToolTipLine(const WideText& word, const std::vector<Category>& categories) {
    WideText line = word + wide("：");
    for (std::size_t index = 0; index < categories.size(); ++index) {
        line += (index == 0 ? WideText() : wide("、")) + wide(CategoryNameUtf8(categories[index]));
    }
    return line;
}
// Form breaks out of the switch and shares the trailing return with any value outside the enum.
WideText VariantToolTipLine(const WideText& word, VariantKind kind) {
    switch (kind) {
    case VariantKind::Pinyin:
        return wide("疑似变体（拼音）：") + word;
    case VariantKind::Homophone:
        return wide("疑似谐音：") + word;
    case VariantKind::Form:
        break;
    }
    return wide("疑似变体：") + word;
}
WideText ClaimToolTipLine(const WideText& rule, Category category) {
    return wide("疑似违规宣称：") + rule + wide("（") + wide(CategoryNameUtf8(category)) + wide("）");
}

AnsiText SourceNotSavedText(const std::filesystem::path& settingsFile) {
    return WideToOemText(wide("词库来源未能保存，配置文件无法写入：") + fromPath(settingsFile));
}
WideText SourceNotSavedCaption() {
    return wide("词库来源未能保存");
}
// Line breaks are written as \n for the message box that closing() opens through askOkCancel; the
// path stands on a line of its own.
WideText CloseWithoutSavingQuestion(const std::filesystem::path& settingsFile) {
    return wide("词库来源未能保存，配置文件无法写入：\n") + fromPath(settingsFile) +
           wide("\n\n下次启动将按文件中原有的设置更新词库。仍要关闭吗？\n点“确定”关闭，点“取消”返回。");
}

WideText CloseWindowTip() {
    return wide("关闭");
}
WideText MinimiseWindowTip() {
    return wide("最小化");
}

WideText DataFolderFailedText(const std::filesystem::path& folder, const std::filesystem::path& failedPath) {
    return wide("无法准备数据文件夹：") + fromPath(folder) + wide("\n无法建立或读取：") + fromPath(failedPath) +
           wide("\n请检查该位置的权限和磁盘空间。没有词库，程序不能运行。");
}

WideText CodecMissingText() {
    return wide("本系统无法转换GBK编码的文字，词库无法使用，程序不能运行。");
}

// Converted straight from UTF-8 to GBK, because the status line takes AnsiText;
// onMainWindowCreated shows it in green before any other step.
AnsiText StartedStatus() {
    return GbkCodec::fromUtf8("程序已启动");
}

// A 25-unit version becomes its first 19 units plus …, and the tooltip keeps it whole. The fault
// notes are added in a fixed order after the count and the version.
WideText LibraryStateLine(const LibraryState& state) {
    WideText version = versionText(state);
    if (version.size() > kVersionShown) {
        version = version.substr(0, kVersionShown - 1) + wide("…");
    }
    WideText line =
        (state.whole ? wide("词库 ") : wide("词库有误 ")) + number(state.totalWords()) + wide(" 词 · 版本 ") + version;
    // updated is an optional: only an update that ran and failed adds the note, while nullopt (no
    // update asked) adds nothing here.
    if (state.updated == false) {
        line += wide(" · 更新失败");
    }
    if (!state.exceptionsFileWhole) {
        line += wide(" · 例外词文件有误");
    }
    if (!state.claimsFileWhole) {
        line += wide(" · 规则文件有误");
    }
    if (!state.ownWordsFileWhole) {
        line += wide(" · 自定义词库有误");
    }
    return line;
}

// One line per category in kAllCategories order, and the own count appears only when it is not
// zero; these lines are joined with LF for the tooltip of the state label.
WideText LibraryStateDetails(const LibraryState& state) {
    std::vector<WideText> lines;
    for (const Category category : kAllCategories) {
        const std::size_t own = state.ownWordCounts[IndexOf(category)];
        lines.push_back(wide(CategoryNameUtf8(category)) + wide("：") + number(state.wordCounts[IndexOf(category)]) +
                        wide(" 个词") + (own == 0 ? WideText() : wide("（其中自定义 ") + number(own) + wide(" 个）")));
    }
    lines.push_back(wide("重复的词：") +
                    (state.duplicateWords == 0
                         ? wide("无")
                         : number(state.duplicateWords) + wide(" 个（同一分类中列出多次，每次都会报告）")));
    // The additions line is left out entirely when there are no own words, no exceptions and no
    // claim rules; within it, the own-exception and rule parts likewise appear only when their
    // count is not zero.
    if (state.ownWords != 0 || state.exceptions != 0 || state.claimRules != 0) {
        lines.push_back(
            wide("自定义词 ") + number(state.ownWords) + wide(" 个 · 例外词 ") + number(state.exceptions) +
            wide(" 个") +
            (state.ownExceptions == 0 ? WideText()
                                      : wide("（其中自定义 ") + number(state.ownExceptions) + wide(" 个）")) +
            (state.claimRules == 0 ? WideText() : wide(" · 规则 ") + number(state.claimRules) + wide(" 条")));
    }
    lines.push_back(wide("版本：") + versionText(state));
    lines.push_back(state.whole ? wide("词库：已完整加载")
                                : wide("词库：文件有误，部分或全部分类没有词，检测结果不可靠"));
    if (!state.exceptionsFileWhole) {
        lines.push_back(wide("例外词文件有误：") + wide(kExceptionsFileName) + wide("，只用了其中完好的行"));
    }
    if (!state.claimsFileWhole) {
        lines.push_back(wide("规则文件有误：") + wide(kClaimsFileName) + wide("，只用了其中完好的规则"));
    }
    if (!state.ownWordsFileWhole) {
        lines.push_back(wide("自定义词库有误：") + fromPath(OwnWordsFileName()) +
                        wide("，只用了其中完好的行；修改好之前不能添加或删除自定义词"));
    }
    // Three cases: true for a successful update, false for a failed one that fell back to the
    // local files, and nullopt when no update ran.
    if (state.updated.has_value()) {
        lines.push_back(*state.updated ? wide("在线更新：成功") : wide("在线更新：失败，使用本地词库"));
    } else {
        lines.push_back(wide("在线更新：未进行（本地词库）"));
    }
    return joinedLines(lines);
}

WideText AddExceptionMenuItem() {
    return wide("加入例外词");
}
WideText AddOwnWordMenu() {
    return wide("加入违规词");
}
WideText OwnWordsMenuItem() {
    return wide("自定义词库…");
}
WideText OwnWordsDialogTitle() {
    return wide("自定义词库");
}
// An entry without a category is an exception and takes the name in kExceptionsLineNameUtf8.
WideText OwnEntryKind(const std::optional<Category>& category) {
    return category ? wide(CategoryNameUtf8(*category)) : wide(kExceptionsLineNameUtf8);
}
WideText OwnEntryLine(const OwnEntry& entry) {
    return OwnEntryKind(entry.category) + wide("：") + entry.text;
}
WideText OwnWordEditLabel() {
    return wide("词语：");
}
WideText OwnWordKindLabel() {
    return wide("类别：");
}
WideText AddEntryButton() {
    return wide("添加");
}
WideText RemoveEntryButton() {
    return wide("删除");
}
WideText CloseDialogButton() {
    return wide("关闭");
}
WideText OwnWordsFileLine(const std::filesystem::path& file) {
    return wide("保存在：") + fromPath(file);
}

// The category only chooses the kind phrase; the file-level outcomes end with the file's path
// after the unchanged note, so the creator knows which file to mend. Each enumerator has a case
// and there is no default, so a value outside the enum would leave the text empty.
AnsiText OwnChangeText(const OwnChange& change, const std::optional<Category>& category,
                       const std::filesystem::path& file) {
    const WideText quoted = wide("“") + change.text + wide("”");
    const WideText kind = category ? wide(CategoryNameUtf8(*category)) + wide("违规词") : wide("例外词");
    const WideText unchanged = wide("（未做任何改动）");
    WideText text;
    switch (change.outcome) {
    case OwnChangeOutcome::Added:
        text = wide("已将") + quoted + wide("加入") + kind;
        break;
    case OwnChangeOutcome::Removed:
        text = wide("已将") + quoted + wide("从") + kind + wide("中删除");
        break;
    case OwnChangeOutcome::Empty:
        text = wide("请先选中或输入要加入的文字");
        break;
    case OwnChangeOutcome::LineBreak:
        text = wide("所选文字含有换行或控制字符，不能加入；请只选一行中的文字");
        break;
    case OwnChangeOutcome::Separator:
        text = quoted + wide("含有“|”或“<”，词库文件无法保存，不能加入");
        break;
    case OwnChangeOutcome::NotInCodePage:
        text = quoted + wide("含有GBK编码没有的字符，词库文件无法保存，不能加入");
        break;
    case OwnChangeOutcome::AlreadyOwn:
        text = quoted + wide("已在自定义的") + kind + wide("中");
        break;
    case OwnChangeOutcome::AlreadyInLibrary:
        text = quoted + wide("已是词库中的") + kind + wide("，无需加入");
        break;
    case OwnChangeOutcome::NotThere:
        text = quoted + wide("已不在自定义的") + kind + wide("中");
        break;
    case OwnChangeOutcome::FileDamaged:
        text = wide("自定义词库文件有误，请先修改好再添加或删除") + unchanged + wide("：") + fromPath(file);
        break;
    case OwnChangeOutcome::FileNotInCodePage:
        text = wide("自定义词库文件含有GBK编码没有的字符，保存会丢失它们，请先修改") + unchanged + wide("：") +
               fromPath(file);
        break;
    case OwnChangeOutcome::FileUnreadable:
        text = wide("无法读取自定义词库文件") + unchanged + wide("：") + fromPath(file);
        break;
    case OwnChangeOutcome::NotSaved:
        text = wide("自定义词库未能保存，文件无法写入") + unchanged + wide("：") + fromPath(file);
        break;
    }
    return WideToOemText(text);
}

// Made changes are green; AlreadyOwn, AlreadyInLibrary and NotThere are black, since nothing needs
// mending; the default sends every other outcome, refusals and file faults alike, to red.
ColorRef OwnChangeColour(OwnChangeOutcome outcome) {
    switch (outcome) {
    case OwnChangeOutcome::Added:
    case OwnChangeOutcome::Removed:
        return kGreen;
    case OwnChangeOutcome::AlreadyOwn:
    case OwnChangeOutcome::AlreadyInLibrary:
    case OwnChangeOutcome::NotThere:
        return kBlack;
    default:
        return kRed;
    }
}

} // namespace qingtan
