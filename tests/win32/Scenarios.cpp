/*
 * Runs end-to-end scenarios against qingtan.exe. Each scenario starts its own ProgramUnderTest,
 * acts on its controls through the ControlAccess helpers, and reads back texts, underlines,
 * colours and the files beside the program. A scenario fails by throwing DriverFailure through
 * expect; RunScenarios catches any std::exception for each scenario, prints PASS or FAIL and goes
 * on with the next. Expected texts are written in UTF-8 and converted with u16, utf8 and gbk where
 * they meet windows and files. The program object ends its process and removes its folder whether
 * the scenario returns or throws.
 */
#include "Scenarios.h"

#include "Category.h"
#include "ControlAccess.h"
#include "ControlNames.h"
#include "DriverFailure.h"
#include "DriverText.h"
#include "FileHelpers.h"
#include "ProgramUnderTest.h"
#include "Waiting.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <richedit.h>
#include <string>
#include <string_view>
#include <vector>

namespace qingtan::driver {
namespace {

// Each line is <category>|word|…|< with CRLF ends. Seven categories hold nine words in all, the
// count the good-library case expects to read as 词库 9 词.
constexpr std::string_view kLibrary =
    "<不文明用语>|傻瓜|<\r\n<疑似欺骗>|保证|<\r\n<刺激消费>|秒杀|限时|<\r\n"
    "<歧视用语>|穷人|<\r\n<通用>|最|第一|<\r\n<化妆品>|祛斑|<\r\n<普通商品>|神器|<\r\n";
// These settings select 本地词库, so start-up reads douyin_ck.txt and asks no server.
constexpr std::string_view kLocalSource = "[词库配置]\r\n词库配置=本地词库\r\n";

// A program with the small library that asks no server at start.
StartFiles localLibrary() {
    // Both files are stored in GBK, the encoding the program's files use. No claim rules are
    // written.
    return {gbk(kLibrary), gbk(kLocalSource), std::nullopt};
}

void expect(bool holds, const std::string& what) {
    // Every check in a scenario goes through here, so a scenario stops at its first failure with
    // that message.
    if (!holds) {
        throw DriverFailure(what);
    }
}

void expectText(HWND control, std::string_view expected, const std::string& what) {
    const std::string shown = utf8(textOf(control));
    // The message carries both texts, so a failure shows what the window actually held.
    expect(shown == expected, what + ": \"" + shown + "\", expected \"" + std::string(expected) + "\"");
}

bool startsWith(HWND control, std::string_view start) {
    return utf8(textOf(control)).starts_with(start);
}

// 配置.ini in UTF-8, without CR and without line ends at its end; "<none>" when there is none.
std::string settingsOf(const ProgramUnderTest& program) {
    const std::filesystem::path file = program.folder() / u8"配置.ini";
    if (!NameExists(file)) {
        return "<none>";
    }
    // The file is converted from GBK, its CRs are dropped and its trailing newlines trimmed. A
    // file written with CRLF and a final line end thus compares equal to the \n-joined
    // expectation.
    std::string text = GbkCodec::toUtf8(ReadWholeFile(file));
    std::erase(text, '\r');
    while (text.ends_with('\n')) {
        text.pop_back();
    }
    return text;
}

void expectSettings(const ProgramUnderTest& program, std::string_view source) {
    // Only the section header and the one key are expected; any other line in the file makes the
    // comparison fail.
    const std::string expected = "[词库配置]\n词库配置=" + std::string(source);
    const std::string held = settingsOf(program);
    expect(held == expected, "配置.ini holds \"" + held + "\", expected \"" + expected + "\"");
}

std::string section(std::string_view title, std::string_view findings = {}) {
    // Builds one report section in the box's CRLF form: the heading, then 未发现违规词 or the found
    // words, then three line ends. For example, section("通用用语", "第一") gives
    // 通用用语检测结果：（发现违规词）\r\n第一\r\n\r\n\r\n.
    if (findings.empty()) {
        return std::string(title) + "检测结果：\r\n未发现违规词\r\n\r\n\r\n";
    }
    return std::string(title) + "检测结果：（发现违规词）\r\n" + std::string(findings) + "\r\n\r\n\r\n";
}

// Enters the title and clicks 检测; the report window, or null when none opened. The click returns when its handler
// has run, so a report that is not there after `wait` never comes.
HWND check(ProgramUnderTest& program, std::string_view title, std::chrono::milliseconds wait = 5s) {
    // The title goes in by setting the box's text directly, with no keystrokes.
    setText(program.control(names::kTitleBox.id), u16(title));
    click(program.control(names::kCheckButton.id));
    return program.reportWindow(wait);
}

std::string reportText(ProgramUnderTest& program, HWND report) {
    // Returns the text of the report box inside the given report window, in UTF-8.
    return utf8(textOf(program.control(report, names::kReportBox.id)));
}

// The box holds the report first and unchanged, then the details; gives the details.
std::string expectReportFirst(ProgramUnderTest& program, HWND report, const std::string& expected) {
    const std::string shown = reportText(program, report);
    expect(shown.starts_with(expected), "the report reads \"" + shown + "\"");
    // Returns what follows the expected prefix; the caller checks the details from there.
    return shown.substr(expected.size());
}

std::string allSectionsEmpty() {
    // The seven category sections in report order, none with findings. The variant-only and
    // claim-only reports are expected to begin with exactly this.
    return section("不文明用语") + section("疑似欺骗用语") + section("刺激消费用语") + section("歧视用语") +
           section("通用用语") + section("化妆品用语") + section("普通商品用语");
}

void checkOpensTheReport_escClosesIt(const std::filesystem::path& exe) {
    ProgramUnderTest program(exe, localLibrary());
    // The title holds four library words in three categories: 第一, 限时, 秒杀 and 神器.
    HWND report = check(program, "全网第一的限时秒杀神器");
    expect(report != nullptr, "an accepted check opened no report window");
    expect(GetWindow(report, GW_OWNER) == program.mainWindow(), "the report window is not owned by the main window");
    // In 刺激消费用语 the words are listed 秒杀 | 限时, the library's order, although 限时 comes first in the
    // title. The details give positions counted from 1: in 全网第一的限时秒杀神器, 限时 is characters 6-7 and
    // 秒杀 is 8-9.
    const std::string expected = section("不文明用语") + section("疑似欺骗用语") +
                                 section("刺激消费用语", "秒杀 | 限时") + section("歧视用语") +
                                 section("通用用语", "第一") + section("化妆品用语") + section("普通商品用语", "神器");
    const std::string details = expectReportFirst(program, report, expected);
    expect(details.starts_with("违规词位置：（发现违规词）\r\n刺激消费：秒杀（第8-9字）、限时（第6-7字）\r\n") &&
               details.find("疑似变体检测结果：\r\n未发现疑似变体\r\n") != std::string::npos,
           "the details read \"" + details + "\"");
    // The 4 counts 秒杀, 限时, 第一 and 神器, one for each word found.
    expectText(program.control(report, names::kReportSummary.id), "检测结果：违规词 4 个，未发现疑似变体",
               "the summary");
    expectText(program.control(names::kStatusLabel.id), "检测完成，请查收检测报告！", "the status line");

    HWND main = program.mainWindow();
    HWND titleBox = program.control(names::kTitleBox.id);
    // Esc goes first to the check button and then to the title box of the main window; neither may
    // close anything.
    pressKey(program.control(names::kCheckButton.id), VK_ESCAPE);
    pressKey(titleBox, VK_ESCAPE);
    // Waits up to 1 s for a wrong close to happen, so the checks that follow also catch one that
    // comes late.
    waitUntil([&] { return !IsWindowVisible(main) || !IsWindowVisible(titleBox); }, 1s);
    expect(IsWindowVisible(main), "Esc in the main window closed it");
    expect(IsWindowVisible(titleBox), "Esc in the title box closed the title box");
    expect(IsWindow(report), "Esc in the main window closed the report");
    // Esc in the report box must close the report window only.
    pressKey(program.control(report, names::kReportBox.id), VK_ESCAPE);
    expect(waitUntil([&] { return !IsWindow(report); }), "Esc in the report did not close it");
    expect(IsWindowVisible(program.mainWindow()), "Esc closed the main window");

    // Closing emptied the check: the next report holds the next title's words alone.
    report = check(program, "神器");
    expect(report != nullptr, "the check after Esc opened no report window");
    const std::string next = reportText(program, report);
    // The 通用用语 section must now have no findings, showing that 第一 from the first check was not
    // carried over.
    expect(next.find(section("普通商品用语", "神器")) != std::string::npos &&
               next.find(section("通用用语")) != std::string::npos,
           "the report after Esc reads \"" + next + "\"");
    // Ending the program is checked last, so a hang on close is reported as this scenario's
    // failure.
    expect(program.close(), "the program did not end when its main window closed");
}

// A word written otherwise, with separators between its characters, is drawn with a dotted underline; the word
// itself, and what lies between, are not underlined.
void variantsInTheTitle_underlined(const std::filesystem::path& exe) {
    ProgramUnderTest program(exe, localLibrary());
    // 秒-杀 and 第 一 are library words with a separator inside them; the plain 秒杀 at the end is the
    // word itself.
    expect(check(program, "秒-杀的第 一和秒杀") != nullptr, "an accepted check opened no report window");
    HWND titleBox = program.control(names::kTitleBox.id);
    const auto expectUnderline = [&](int start, int end, BYTE expected, const char* what) {
        // underlineOf gives the one underline type over [start, end), or no value when the range
        // mixes types; that case is printed as "mixed".
        const std::optional<BYTE> shown = underlineOf(titleBox, start, end);
        expect(shown == expected, std::string(what) + ": underline " +
                                      (shown ? std::to_string(*shown) : std::string("mixed")) + ", expected " +
                                      std::to_string(expected));
    };
    // Offsets are UTF-16 units: 秒-杀 is 0-3, 的 is 3-4, 第 一 is 4-7 and 和秒杀 is 7-10.
    expectUnderline(0, 3, CFU_UNDERLINEDOTTED, "秒-杀");
    expectUnderline(3, 4, CFU_UNDERLINENONE, "的");
    expectUnderline(4, 7, CFU_UNDERLINEDOTTED, "第 一");
    expectUnderline(7, 10, CFU_UNDERLINENONE, "和秒杀");
}

// With the publisher's rules beside the library, a title with only a claim is drawn with a solid underline where the
// rule holds, and the summary and the details say it; the title is never shown as clean.
void claimOnly_underlinedSolid_summaryAndDetailsSayIt(const std::filesystem::path& exe) {
    StartFiles files = localLibrary();
    // A single claim rule of category 普通商品 named 瘦身承诺. The title's 3天瘦5斤 is expected to match it
    // as characters 1-5.
    files.claims = gbk("<普通商品>|瘦身承诺|{数}|0|天|4|瘦|4|{数}|0|斤|<\r\n");
    ProgramUnderTest program(exe, files);
    HWND report = check(program, "3天瘦5斤好开心");
    expect(report != nullptr, "an accepted check opened no report window");
    HWND titleBox = program.control(names::kTitleBox.id);
    // The claim covers units 0-5, 3天瘦5斤; the remaining 好开心, units 5-8, must have no underline.
    const std::optional<BYTE> claim = underlineOf(titleBox, 0, 5);
    const std::optional<BYTE> after = underlineOf(titleBox, 5, 8);
    expect(claim == CFU_UNDERLINE && after == CFU_UNDERLINENONE,
           "underlines " + (claim ? std::to_string(*claim) : std::string("mixed")) + " and " +
               (after ? std::to_string(*after) : std::string("mixed")) + ", expected a solid one and none");
    expectText(program.control(report, names::kReportSummary.id),
               "检测结果：未发现违规词，未发现疑似变体，疑似违规宣称 1 个", "the summary");
    // No word is found, so the box must start with all seven empty sections, followed by an empty
    // variant section and then the claim section.
    const std::string details = expectReportFirst(program, report, allSectionsEmpty());
    expect(details.starts_with(
               "疑似变体检测结果：\r\n未发现疑似变体\r\n\r\n\r\n"
               "疑似违规宣称检测结果：（发现疑似违规宣称）\r\n普通商品：瘦身承诺（第1-5字「3天瘦5斤」）\r\n"),
           "the details read \"" + details + "\"");
}

void secondCheck_refreshesTheOpenReport(const std::filesystem::path& exe) {
    ProgramUnderTest program(exe, localLibrary());
    HWND report = check(program, "第一");
    expect(report != nullptr, "an accepted check opened no report window");
    // ShowWindowAsync only posts the request to the report window's thread, so the driver waits
    // for IsIconic instead of assuming the window is already minimised.
    ShowWindowAsync(report, SW_MINIMIZE);
    expect(waitUntil([&] { return IsIconic(report) != FALSE; }), "the report window did not minimise");

    HWND again = check(program, "神器");
    // Getting the same handle back means the open window was reused; it must also be restored from
    // its minimised state.
    expect(again == report, "a second check opened a second report window");
    expect(waitUntil([&] { return IsIconic(report) == FALSE; }), "the minimised report stayed minimised");
    const std::string shown = reportText(program, report);
    // The refreshed box must hold 神器 and an empty 通用用语 section, so 第一 from the first check is
    // gone.
    expect(shown.find(section("普通商品用语", "神器")) != std::string::npos &&
               shown.find(section("通用用语")) != std::string::npos,
           "the refreshed report reads \"" + shown + "\"");
    // Esc while the report window itself, not its box, has the keyboard.
    pressKey(report, VK_ESCAPE);
    expect(waitUntil([&] { return !IsWindow(report); }), "Esc in the report window did not close it");
}

// A title with only a variant never reads as clean: the summary and the details say it; the next check refreshes
// both, to none found.
void variantOnly_summaryAndDetailsSayIt_nextCheckRefreshesThem(const std::filesystem::path& exe) {
    ProgramUnderTest program(exe, localLibrary());
    // 秒-杀 matches only as a variant of 刺激消费's 秒杀. It spans characters 1-3 in the details' count
    // from 1.
    HWND report = check(program, "秒-杀好物");
    expect(report != nullptr, "an accepted check opened no report window");
    HWND summary = program.control(report, names::kReportSummary.id);
    expectText(summary, "检测结果：未发现违规词，疑似变体 1 个", "the summary");
    const std::string details = expectReportFirst(program, report, allSectionsEmpty());
    expect(details.starts_with("疑似变体检测结果：（发现疑似变体）\r\n刺激消费：秒杀（第1-3字「秒-杀」）\r\n"),
           "the details read \"" + details + "\"");

    // 今天天气很好 has neither words nor variants, so both the summary and the box must change to none
    // found.
    expect(check(program, "今天天气很好") == report, "a second check opened a second report window");
    expectText(summary, "检测结果：未发现违规词和疑似变体", "the refreshed summary");
    const std::string shown = reportText(program, report);
    // With no claim rules beside the program, the box must end after the variant section: no claim
    // section is shown.
    expect(shown == allSectionsEmpty() + "疑似变体检测结果：\r\n未发现疑似变体\r\n\r\n\r\n",
           "the refreshed box reads \"" + shown + "\"");
    RECT summaryArea{};
    RECT boxArea{};
    GetWindowRect(summary, &summaryArea);
    GetWindowRect(program.control(report, names::kReportBox.id), &boxArea);
    // The rectangles are in screen coordinates. The summary must be visible and sit wholly above
    // the box, its bottom at or above the box's top.
    expect(IsWindowVisible(summary) && summaryArea.bottom <= boxArea.top, "the summary is not in view above the box");
}

void untickedCategory_leftOutOfTheReport_checkAllTicksAllAgain(const std::filesystem::path& exe) {
    ProgramUnderTest program(exe, localLibrary());
    HWND checkAll = program.control(names::kCheckAll.id);
    // Category boxes are indexed by IndexOf, in the same order as the categories.
    HWND general = program.control(names::kCategoryBoxes[IndexOf(Category::General)].id);
    expect(ticked(checkAll) && ticked(general), "全部检测 and 通用 are not ticked at start");
    click(general);
    // Unticking one category must clear 全部检测 as well and change nothing else.
    expect(!ticked(general) && !ticked(checkAll), "unticking 通用 did not untick 全部检测 alone");

    HWND report = check(program, "全网第一的秒杀");
    expect(report != nullptr, "an accepted check opened no report window");
    // The expected report has no 通用用语 section at all, rather than an empty one.
    const std::string details =
        expectReportFirst(program, report,
                          section("不文明用语") + section("疑似欺骗用语") + section("刺激消费用语", "秒杀") +
                              section("歧视用语") + section("化妆品用语") + section("普通商品用语"));
    // 第一 is in the title but must not appear in the details either.
    expect(details.find("第一") == std::string::npos, "with 通用 unticked the details read \"" + details + "\"");

    // Clicking 全部检测 while it is unticked must tick every category box and itself.
    click(checkAll);
    for (const names::Control& box : names::kCategoryBoxes) {
        expect(ticked(program.control(box.id)), "全部检测 left a category unticked");
    }
    expect(ticked(checkAll), "全部检测 is not ticked after its click");
}

void placeholderOrEmptyTitle_refusedInRed(const std::filesystem::path& exe) {
    // Each title gets a fresh program, so the second refusal cannot be the status line left over
    // from the first.
    for (std::string_view title : {std::string_view("请在此输入你要检测的标题！"), std::string_view()}) {
        ProgramUnderTest program(exe, localLibrary());
        const std::string label = title.empty() ? "an empty title" : "the placeholder";
        expect(check(program, title, 1s) == nullptr, label + " opened a report window");
        HWND status = program.control(names::kStatusLabel.id);
        expectText(status, "错误提示：尚未输入内容！", "the status line after " + label);
        // The refusal must show in red as well as in words.
        expect(showsRed(status), "the refusal of " + label + " is not red");
    }
}

void sourceSwitch_okStores_cancelPutsTheChoiceBack(const std::filesystem::path& exe) {
    ProgramUnderTest program(exe, localLibrary());
    HWND online = program.control(names::kOnlineButton.id);
    HWND local = program.control(names::kLocalButton.id);
    // The radio buttons must reflect the 本地词库 choice read from 配置.ini.
    expect(ticked(local) && !ticked(online), "本地词库 from 配置.ini is not the one selected");

    // postClick rather than click, because the handler blocks in a message box and a sent click
    // would not return until the box closed.
    postClick(online);
    HWND box = program.messageBox(5s);
    expect(box != nullptr, "switching to 在线词库 asked nothing");
    // For a message box window, textOf reads its caption.
    expectText(box, "是否需要切换词库", "the confirmation's caption");
    answer(box, IDOK);
    expect(waitUntil([&] { return !IsWindow(box); }), "OK did not close the confirmation");
    // The settings write may come after the box has closed, so the file is polled before the exact
    // comparison.
    expect(waitUntil([&] { return settingsOf(program).ends_with("在线词库"); }), "OK did not store 在线词库");
    expectSettings(program, "在线词库");
    expect(ticked(online) && !ticked(local), "after OK 在线词库 is not the one selected");

    postClick(local);
    box = program.messageBox(5s);
    expect(box != nullptr, "switching to 本地词库 asked nothing");
    answer(box, IDCANCEL);
    expect(waitUntil([&] { return !IsWindow(box); }), "Cancel did not close the confirmation");
    // Cancel must put the radio buttons back on 在线词库 and leave the file as OK stored it.
    expect(waitUntil([&] { return ticked(online) && !ticked(local); }), "Cancel did not put 在线词库 back");
    expectSettings(program, "在线词库");

    expect(program.close(), "the program did not end when its main window closed");
    // The settings are read again after the program has ended, so closing must not rewrite the
    // source.
    expectSettings(program, "在线词库");
}

void libraryState_afterGoodDamagedAndMissingLibrary(const std::filesystem::path& exe) {
    struct Case {
        const char* name;
        std::optional<std::string> library;
        const char* stateStart;
        bool attention;
    };
    // The damaged library holds only two of the seven categories, and the missing case writes no
    // douyin_ck.txt at all. Both must show 词库有误 in red; the good library shows its 9 words, not in
    // red.
    const Case cases[] = {
        {"good", gbk(kLibrary), "词库 9 词 · 版本 无", false},
        {"damaged", gbk("<通用>|第一|<\r\n<化妆品>|祛斑|<\r\n"), "词库有误", true},
        {"missing", std::nullopt, "词库有误", true},
    };
    for (const Case& library : cases) {
        // Every case gets the local-source settings, so no server is asked and only the library
        // differs between cases.
        ProgramUnderTest program(exe, {library.library, gbk(kLocalSource), std::nullopt});
        const std::string what = std::string("the ") + library.name + " library's ";
        HWND state = program.control(names::kLibraryStateLabel.id);
        expect(startsWith(state, library.stateStart), what + "state line reads \"" + utf8(textOf(state)) + "\"");
        expect(showsRed(state) == library.attention, what + "state line has the wrong colour");
        HWND status = program.control(names::kStatusLabel.id);
        // The red load error is checked only for the two bad libraries; the good library's status
        // line is not looked at.
        if (library.attention) {
            expect(startsWith(status, "加载词库可能出错") && showsRed(status),
                   what + "status line reads \"" + utf8(textOf(status)) + "\", not the red load error");
        }
    }
}

void firstStart_inAnEmptyFolder(const std::filesystem::path& exe) {
    // No files at all: neither library, nor settings, nor claim rules beside the copy.
    ProgramUnderTest program(exe, {});
    // mainWindow is called only to wait for start-up. The settings are read straight after, so
    // they must already exist by the time the window shows.
    program.mainWindow();
    expectSettings(program, "在线词库");
    expect(ticked(program.control(names::kOnlineButton.id)), "a first start does not select 在线词库");
    // No server and no library: the window says so instead of checking titles against nothing.
    HWND state = program.control(names::kLibraryStateLabel.id);
    expect(startsWith(state, "词库有误") && showsRed(state),
           "without a library the state line reads \"" + utf8(textOf(state)) + "\"");
    expect(showsRed(program.control(names::kStatusLabel.id)), "without a library the status line is not red");
    expect(program.close(), "the program did not end when its main window closed");
    // Closing must leave the first-start choice of 在线词库 in the file.
    expectSettings(program, "在线词库");
}

// The prefix associates .txt files with Notepad, as a Windows system does.
void editLibrary_opensItInTheTextEditor(const std::filesystem::path& exe) {
    ProgramUnderTest program(exe, localLibrary());
    HWND status = program.control(names::kStatusLabel.id);
    const std::u16string before = textOf(status);
    // The button is clicked and a Notepad window is then polled for, accepted only once its title
    // names douyin_ck.
    click(program.control(names::kEditLibraryButton.id));
    HWND editor = nullptr;
    const bool opened = waitUntil([&] {
        editor = FindWindowW(L"Notepad", nullptr);
        return editor && utf8(textOf(editor)).find("douyin_ck") != std::string::npos;
    });
    // The editor is asked to close whether or not it was the right one, before any failure is
    // thrown, so no Notepad is left open.
    if (editor) {
        PostMessageW(editor, WM_CLOSE, 0, 0);
    }
    expect(opened, "词库编辑 opened no editor on douyin_ck.txt");
    // Opening the editor must leave the status line as it was.
    expect(textOf(status) == before, "opening the library changed the status line: \"" + utf8(textOf(status)) + "\"");
}

// 自定义词库.txt beside the program, in UTF-8; empty when there is none.
std::string ownWordsFileOf(const ProgramUnderTest& program) {
    const std::filesystem::path file = program.folder() / u8"自定义词库.txt";
    // The file is read as GBK and converted; an absent file reads as empty, so a search in it
    // finds nothing.
    return NameExists(file) ? GbkCodec::toUtf8(ReadWholeFile(file)) : std::string();
}

// Joins the list lines with " / " for one-line messages; no lines give an empty string.
std::string joined(const std::vector<std::u16string>& lines) {
    std::string all;
    for (const std::u16string& line : lines) {
        all += (all.empty() ? "" : " / ") + utf8(line);
    }
    return all;
}

void expectHighlighted(HWND titleBox, int start, int end, bool expected, const std::string& what) {
    // highlighted gives no value when only part of the range is highlighted, which is reported as
    // half highlighted.
    const std::optional<bool> shown = highlighted(titleBox, start, end);
    expect(shown == expected,
           what + (shown ? (*shown ? " is highlighted" : " is not highlighted") : " is half highlighted"));
}

// Opens the title box's menu from the keyboard and closes it again: what the menu then sends is the test's.
HWND openAndCloseTheMenu(ProgramUnderTest& program, HWND titleBox) {
    // No point stands for the keyboard's menu key; popupMenu then finds the #32768 window of this
    // process.
    postContextMenu(titleBox, std::nullopt);
    HWND menu = program.popupMenu(5s);
    expect(menu != nullptr, "the menu key opened no menu in the title box");
    pressKey(menu, VK_ESCAPE);
    expect(waitUntil([&] { return !IsWindowVisible(menu); }), "Esc did not close the title box's menu");
    // The menu is closed before returning, so a command posted next reaches the box with no menu
    // open.
    return menu;
}

// The menu opens where it was asked for: at the pointer, and from the keyboard at the caret, inside the box.
void titleMenu_opensAtThePointerAndAtTheCaret(const std::filesystem::path& exe) {
    ProgramUnderTest program(exe, localLibrary());
    HWND titleBox = program.control(names::kTitleBox.id);
    // The placeholder is no text to act on: the menu opened from the keyboard at start takes it away, as a key would.
    expectText(titleBox, "请在此输入你要检测的标题！", "the title box at start");
    openAndCloseTheMenu(program, titleBox);
    expectText(titleBox, "", "the title box after its menu opened over the placeholder");

    setText(titleBox, u16("今天顶流好物"));
    RECT box{};
    GetWindowRect(titleBox, &box);
    // A point 40, 30 inside the box in screen coordinates; the menu's top-left corner must land on
    // it exactly.
    const POINT pointer{box.left + 40, box.top + 30};
    postContextMenu(titleBox, pointer);
    HWND menu = program.popupMenu(5s);
    expect(menu != nullptr, "the right button opened no menu in the title box");
    RECT shown{};
    GetWindowRect(menu, &shown);
    expect(shown.left == pointer.x && shown.top == pointer.y,
           "the pointer's menu opened at " + std::to_string(shown.left) + "," + std::to_string(shown.top));
    pressKey(menu, VK_ESCAPE);
    expect(waitUntil([&] { return !IsWindowVisible(menu); }), "Esc did not close the title box's menu");

    // An empty selection at unit 2, so there is nothing selected and the caret stands inside the
    // box.
    selectText(titleBox, 2, 2);
    postContextMenu(titleBox, std::nullopt);
    menu = program.popupMenu(5s);
    expect(menu != nullptr, "the menu key opened no menu in the title box");
    GetWindowRect(menu, &shown);
    const POINT corner{shown.left, shown.top};
    expect(PtInRect(&box, corner) != FALSE, "the keyboard's menu opened outside the title box, at " +
                                                std::to_string(corner.x) + "," + std::to_string(corner.y));
    // Without a selection 加入违规词 and 加入例外词 are grayed: chosen, neither opens nor does anything.
    HWND status = program.control(names::kStatusLabel.id);
    const std::u16string statusBefore = textOf(status);
    // Two ups reach 加入违规词, as in the own-word scenario; right and Enter try it, then up and Enter
    // try the line above it. On grayed lines the menu may stay open, hence the Esc that follows.
    for (const WPARAM key : {VK_UP, VK_UP, VK_RIGHT, VK_RETURN, VK_UP, VK_RETURN}) {
        pressKey(menu, key);
    }
    // Waits up to 1 s for the menu to close in case a line was taken; if it is still open, Esc
    // closes it.
    waitUntil([&] { return !IsWindowVisible(menu); }, 1s);
    if (IsWindowVisible(menu)) {
        pressKey(menu, VK_ESCAPE);
    }
    expect(waitUntil([&] { return !IsWindowVisible(menu); }), "Esc did not close the title box's menu");
    // No file may appear and the status line must be unchanged, so neither grayed line did
    // anything.
    expect(!NameExists(program.folder() / u8"自定义词库.txt"), "a grayed line wrote 自定义词库.txt");
    expect(textOf(status) == statusBefore, "a grayed line said \"" + utf8(textOf(status)) + "\"");
}

// The edit commands of the menu act on the title box as the system's edit menu does.
void titleMenu_editCommandsEditTheTitle(const std::filesystem::path& exe) {
    ProgramUnderTest program(exe, localLibrary());
    HWND titleBox = program.control(names::kTitleBox.id);
    setText(titleBox, u16("今天顶流好物"));
    // Each command is posted after the menu was opened and closed, as a creator's choice would
    // arrive. The title is then polled until it reads as expected.
    const auto choose = [&](int id, const char* what, std::string_view expected) {
        openAndCloseTheMenu(program, titleBox);
        postMenuCommand(titleBox, id);
        expect(waitUntil([&] { return utf8(textOf(titleBox)) == expected; }),
               std::string(what) + " left the title \"" + utf8(textOf(titleBox)) + "\", expected \"" +
                   std::string(expected) + "\"");
    };
    // Units 2-4 are 顶流. Cut removes it to the clipboard, and pasting with the caret at 0 puts it
    // first.
    selectText(titleBox, 2, 4);
    choose(names::kCutItem.id, "剪切", "今天好物");
    selectText(titleBox, 0, 0);
    choose(names::kPasteItem.id, "粘贴", "顶流今天好物");
    // 全选 changes no text. 删除 then empties the whole selection, and 撤销 brings back the title from
    // before the deletion.
    choose(names::kSelectAllItem.id, "全选 then nothing", "顶流今天好物");
    choose(names::kDeleteItem.id, "全选 then 删除", "");
    choose(names::kUndoItem.id, "撤销", "顶流今天好物");
}

// 加入违规词 ▸ 通用 for a selected word: saved in 自定义词库.txt (GBK) and highlighted in the title at once.
void titleMenu_addsTheSelectionAsAnOwnWord(const std::filesystem::path& exe) {
    ProgramUnderTest program(exe, localLibrary());
    HWND titleBox = program.control(names::kTitleBox.id);
    // 第一 is a library word at units 6-8; 顶流 at units 2-4 is not yet any word.
    expect(check(program, "今天顶流好物第一") != nullptr, "an accepted check opened no report window");
    expectHighlighted(titleBox, 6, 8, true, "第一, found by the check,");
    expectHighlighted(titleBox, 2, 4, false, "顶流, no word yet,");

    selectText(titleBox, 2, 4);
    // Chosen from the keyboard as a creator would: up from the last line, 自定义词库…, to 加入违规词, into its
    // submenu, down to 通用, the fifth category.
    postContextMenu(titleBox, std::nullopt);
    HWND menu = program.popupMenu(5s);
    expect(menu != nullptr, "the menu key opened no menu in the title box");
    for (const WPARAM key : {VK_UP, VK_UP, VK_RIGHT, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}) {
        pressKey(menu, key);
    }
    // The file is polled until it holds 顶流, then read once more to check its line and its
    // encoding.
    expect(waitUntil([&] { return ownWordsFileOf(program).find("顶流") != std::string::npos; }),
           "加入违规词 ▸ 通用 wrote no 自定义词库.txt holding 顶流");
    const std::string file = ownWordsFileOf(program);
    expect(file.find("<通用>|顶流|<") != std::string::npos, "自定义词库.txt reads \"" + file + "\"");
    // The raw bytes are searched for the GBK form of 顶流, so a file written in UTF-8 would not
    // match.
    expect(ReadWholeFile(program.folder() / u8"自定义词库.txt").find(gbk("顶流")) != std::string::npos,
           "自定义词库.txt is not GBK");
    // Comparing the optional with true fails on a half-highlighted range as well as on an
    // unhighlighted one.
    expect(waitUntil([&] { return highlighted(titleBox, 2, 4) == true; }), "the new own word is not highlighted");
    expectHighlighted(titleBox, 0, 2, false, "今天");
    // Adding the word must leave the title's text untouched.
    expect(utf8(textOf(titleBox)) == "今天顶流好物第一", "adding a word changed the title");
}

// The dialog lists the own words, removes the selected one, adds an exception by Enter in its edit; Esc, 关闭 and the
// close box close it.
void ownWordsDialog_listsRemovesAndAdds_eachWayOutClosesIt(const std::filesystem::path& exe) {
    ProgramUnderTest program(exe, localLibrary());
    HWND titleBox = program.control(names::kTitleBox.id);
    // 最 is a library word, so the 最 in 最近 is highlighted until 最近 becomes an exception. 顶流 at
    // units 2-4 is then added by posting the menu command directly.
    expect(check(program, "最近顶流第一") != nullptr, "an accepted check opened no report window");
    expectHighlighted(titleBox, 0, 1, true, "最 in 最近, before 最近 is an exception,");
    selectText(titleBox, 2, 4);
    openAndCloseTheMenu(program, titleBox);
    // kAddOwnWordItems is indexed like the categories, so this is the 通用 line of 加入违规词.
    postMenuCommand(titleBox, names::kAddOwnWordItems[IndexOf(Category::General)].id);
    expect(waitUntil([&] { return ownWordsFileOf(program).find("顶流") != std::string::npos; }),
           "加入违规词 ▸ 通用 did not save 顶流");

    openAndCloseTheMenu(program, titleBox);
    postMenuCommand(titleBox, names::kOwnWordsItem.id);
    HWND dialog = program.ownWordsDialog(5s);
    expect(dialog != nullptr, "自定义词库… opened no dialog");
    expect(GetWindow(dialog, GW_OWNER) == program.mainWindow(), "the dialog is not owned by the main window");
    // A disabled main window shows that the dialog is modal to it.
    expect(!IsWindowEnabled(program.mainWindow()), "the main window takes input while the dialog is open");
    HWND list = program.control(dialog, names::kOwnEntryList.id);
    HWND remove = program.control(dialog, names::kRemoveEntryButton.id);
    expect(joined(listLines(list)) == "通用：顶流", "the dialog lists \"" + joined(listLines(list)) + "\"");
    // 删除 must stay grayed until a line is selected.
    expect(!IsWindowEnabled(remove), "删除 is not grayed without a selection");

    selectListLine(list, 0);
    expect(IsWindowEnabled(remove) != FALSE, "删除 is grayed with a line selected");
    click(remove);
    // Removal must update the list and the file at once, so both are checked without waiting.
    expect(listLines(list).empty(), "after 删除 the dialog lists \"" + joined(listLines(list)) + "\"");
    expect(ownWordsFileOf(program).find("顶流") == std::string::npos, "删除 left 顶流 in 自定义词库.txt");
    expect(waitUntil([&] { return highlighted(titleBox, 2, 4) == false; }), "the removed word is still highlighted");

    // A refusal is said inside the dialog, which stands over the main window's status line.
    HWND edit = program.control(dialog, names::kOwnEntryEdit.id);
    HWND status = program.control(dialog, names::kOwnWordsStatusLabel.id);
    // Enter with an empty edit must be refused in red in the dialog's own status line, and with
    // the same text the main window shows.
    pressKey(edit, VK_RETURN);
    expect(waitUntil([&] { return !textOf(status).empty(); }), "adding an empty entry said nothing in the dialog");
    expect(waitUntil([&] { return showsRed(status); }), "the dialog's refusal of an empty entry is not red");
    expect(textOf(status) == textOf(program.control(names::kStatusLabel.id)),
           "the dialog's status line differs from the main window's");
    setText(edit, u16("最近"));
    // The kind combo lists the categories first. Index kCategoryCount is the line just after them,
    // which the list then shows as 例外词.
    selectComboLine(program.control(dialog, names::kOwnEntryKind.id), static_cast<int>(kCategoryCount));
    pressKey(edit, VK_RETURN);
    expect(waitUntil([&] { return listLines(list).size() == 1; }), "Enter in the edit added nothing");
    expect(joined(listLines(list)) == "例外词：最近",
           "after adding the dialog lists \"" + joined(listLines(list)) + "\"");
    const std::string file = ownWordsFileOf(program);
    expect(file.find("<例外词>|最近|<") != std::string::npos, "自定义词库.txt reads \"" + file + "\"");
    expect(textOf(edit).empty(), "the edit still holds the added text");
    // The exception 最近 must stop the 最 inside it from being highlighted, while 第一 at units 4-6
    // stays highlighted.
    expect(waitUntil([&] { return highlighted(titleBox, 0, 1) == false; }),
           "最 in 最近 is still highlighted after 最近 became an exception");
    expectHighlighted(titleBox, 4, 6, true, "第一");

    // Each way out closes it and gives the main window back: Esc, 关闭 and the close box.
    const std::function<void(HWND)> ways[] = {
        [&](HWND) { pressKey(edit, VK_ESCAPE); },
        [&](HWND open) { click(program.control(open, names::kCloseDialogButton.id)); },
        [&](HWND open) { PostMessageW(open, WM_SYSCOMMAND, SC_CLOSE, 0); },
    };
    const char* wayNames[] = {"Esc", "关闭", "the close box"};
    // The first way closes the dialog opened above. Each later way reopens it and first checks
    // that the exception survived the close.
    for (std::size_t way = 0; way < std::size(ways); ++way) {
        if (way > 0) {
            openAndCloseTheMenu(program, titleBox);
            postMenuCommand(titleBox, names::kOwnWordsItem.id);
            dialog = program.ownWordsDialog(5s);
            expect(dialog != nullptr, "自定义词库… opened no dialog the second time");
            expect(joined(listLines(program.control(dialog, names::kOwnEntryList.id))) == "例外词：最近",
                   "the dialog opened again does not list 例外词：最近");
        }
        // Esc is pressed in the edit, 关闭 is looked up in the dialog passed in, and the close box
        // is imitated by a posted SC_CLOSE.
        ways[way](dialog);
        expect(waitUntil([&] { return !IsWindow(dialog); }), std::string(wayNames[way]) + " did not close the dialog");
        // After every way out the main window must take input again.
        expect(waitUntil([&] { return IsWindowEnabled(program.mainWindow()) != FALSE; }),
               "the main window stays disabled after " + std::string(wayNames[way]));
    }
    expect(program.close(), "the program did not end when its main window closed");
}

// A named scenario and its function; the function fails by throwing.
struct Scenario {
    const char* name;
    void (*run)(const std::filesystem::path& program);
};

// Scenarios run in this order, each with its own program and folder, so none depends on what an
// earlier one left.
constexpr Scenario kScenarios[] = {
    {"check opens the report, Esc closes it", checkOpensTheReport_escClosesIt},
    {"a second check refreshes the open report", secondCheck_refreshesTheOpenReport},
    {"variants in the title are underlined", variantsInTheTitle_underlined},
    {"a title with only a variant: the summary and the details say it, a refresh shows none",
     variantOnly_summaryAndDetailsSayIt_nextCheckRefreshesThem},
    {"a title with only a claim: underlined solid, the summary and the details say it",
     claimOnly_underlinedSolid_summaryAndDetailsSayIt},
    {"an unticked category is left out, 全部检测 ticks all again",
     untickedCategory_leftOutOfTheReport_checkAllTicksAllAgain},
    {"the placeholder and an empty title are refused in red", placeholderOrEmptyTitle_refusedInRed},
    {"a source switch: OK stores it, Cancel puts the choice back", sourceSwitch_okStores_cancelPutsTheChoiceBack},
    {"the library state after a good, a damaged and a missing library", libraryState_afterGoodDamagedAndMissingLibrary},
    {"a first start in an empty folder", firstStart_inAnEmptyFolder},
    {"词库编辑 opens the library in the text editor", editLibrary_opensItInTheTextEditor},
    {"the title box's menu opens at the pointer and at the caret", titleMenu_opensAtThePointerAndAtTheCaret},
    {"the menu's edit commands edit the title", titleMenu_editCommandsEditTheTitle},
    {"加入违规词 ▸ 通用 saves the selection and highlights it", titleMenu_addsTheSelectionAsAnOwnWord},
    {"the own-words dialog lists, removes and adds; Esc, 关闭 and the close box close it",
     ownWordsDialog_listsRemovesAndAdds_eachWayOutClosesIt},
};

} // namespace

// Returns true only when every scenario passed. Output is flushed after each one, so a scenario
// that hangs still leaves the earlier results printed.
bool RunScenarios(const std::filesystem::path& program) {
    int failed = 0;
    for (const Scenario& scenario : kScenarios) {
        try {
            scenario.run(program);
            std::printf("PASS: %s\n", scenario.name);
        } catch (const std::exception& failure) {
            ++failed;
            std::printf("FAIL: %s: %s\n", scenario.name, failure.what());
        }
        std::fflush(stdout);
    }
    // %zu matches the size_t from std::size; the count is printed even when nothing failed.
    std::printf("%d of %zu scenarios failed\n", failed, std::size(kScenarios));
    return failed == 0;
}

} // namespace qingtan::driver
