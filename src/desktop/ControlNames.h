#pragma once

#include <string_view>

namespace qingtan::names {

// A control of the two windows: the object name by which the Qt view and its tests find it (UTF-8), and the fixed
// control ID by which the Win32 view, its test driver and screen readers find it. The IDs never change meaning.
struct Control {
    std::string_view name;
    int id;
};

inline constexpr Control kTabs{"选择夹EX", 1001};
inline constexpr Control kTitleBox{"编辑框EX检测标题", 1002};
inline constexpr Control kCheckAll{"选全部检测", 1003};
inline constexpr Control kCheckAllHint{"标签EX2", 1004};
inline constexpr Control kCategoryBoxes[] = {
    {"选不文明用语", 1011}, {"选疑似欺骗", 1012}, {"选刺激消费", 1013}, {"选歧视用语", 1014},
    {"选通用", 1015},       {"选化妆品", 1016},   {"选普通商品", 1017},
};
inline constexpr Control kOnlineButton{"单选框在线词库", 1021};
inline constexpr Control kLocalButton{"单选框本地词库", 1022};
inline constexpr Control kCheckButton{"按钮检测", 1023};
inline constexpr Control kEditLibraryButton{"按钮词库编辑", 1024};
inline constexpr Control kStatusGroup{"分组框EX3", 1031};
inline constexpr Control kStatusLabel{"标签运行状态", 1032};
// The library's state beside the status line: words, version, whether it loaded and how the update went.
inline constexpr Control kLibraryStateLabel{"标签词库状态", 1033};
inline constexpr Control kOfficialGroup{"分组框EX1", 1041};
inline constexpr Control kThirdPartyGroup{"分组框EX2", 1042};
inline constexpr Control kOfficialButtons[] = {
    {"按钮EX2", 1043}, {"按钮EX3", 1044}, {"按钮EX4", 1045}, {"按钮EX5", 1046}};
inline constexpr Control kThirdPartyButtons[] = {
    {"按钮EX9", 1047}, {"按钮EX8", 1048}, {"按钮EX7", 1049}, {"按钮EX6", 1050}};
inline constexpr Control kOfficialPending{"标签EX3", 1051};
inline constexpr Control kThirdPartyPending{"标签EX1", 1052};
inline constexpr Control kReportBox{"编辑框报告", 1061};
// Above the report box: at a glance, how many words and variants the check found, or that it found none.
inline constexpr Control kReportSummary{"标签检测结果", 1062};
// The windows and the title bars the Qt view draws itself; the Win32 view's title bars are the system's, and its
// windows are found by class name (kMainWindowClass, kReportWindowClass below).
inline constexpr Control kMainFrame{"主窗口EX", 1071};
inline constexpr Control kReportFrame{"窗口EX1", 1072};
inline constexpr Control kCloseButton{"按钮关闭窗口", 1073};
inline constexpr Control kMinimiseButton{"按钮最小化窗口", 1074};
// The title box's context menu: its own items after the toolkit's edit items, and the own-words dialog.
inline constexpr Control kAddExceptionItem{"菜单加入例外词", 1081};
inline constexpr Control kAddOwnWordMenu{"菜单加入违规词", 1082};
inline constexpr Control kAddOwnWordItems[] = {
    {"菜单加入不文明用语", 1083}, {"菜单加入疑似欺骗", 1084}, {"菜单加入刺激消费", 1085}, {"菜单加入歧视用语", 1086},
    {"菜单加入通用", 1087},       {"菜单加入化妆品", 1088},   {"菜单加入普通商品", 1089},
};
inline constexpr Control kOwnWordsItem{"菜单自定义词库", 1090};
inline constexpr Control kOwnWordsDialog{"对话框自定义词库", 1091};
inline constexpr Control kOwnEntryList{"列表自定义词", 1092};
inline constexpr Control kOwnEntryEdit{"编辑框自定义词", 1093};
inline constexpr Control kOwnEntryKind{"组合框自定义词类别", 1094};
inline constexpr Control kAddEntryButton{"按钮添加自定义词", 1095};
inline constexpr Control kRemoveEntryButton{"按钮删除自定义词", 1096};
inline constexpr Control kCloseDialogButton{"按钮关闭自定义词库", 1097};
inline constexpr Control kOwnWordsFileLabel{"标签自定义词库文件", 1098};
inline constexpr Control kOwnWordsStatusLabel{"标签自定义词库状态", 1099}; // the status line's text, repeated
// The Win32 view's edit items of that menu (Qt brings its own), and the labels of the dialog's edit and chooser.
inline constexpr Control kUndoItem{"菜单撤销", 1101};
inline constexpr Control kCutItem{"菜单剪切", 1102};
inline constexpr Control kCopyItem{"菜单复制", 1103};
inline constexpr Control kPasteItem{"菜单粘贴", 1104};
inline constexpr Control kDeleteItem{"菜单删除", 1105};
inline constexpr Control kSelectAllItem{"菜单全选", 1106};
inline constexpr Control kOwnEntryEditLabel{"标签自定义词", 1107};
inline constexpr Control kOwnEntryKindLabel{"标签自定义词类别", 1108};

// The Win32 window classes of the windows, so a test driver finds them with FindWindowW.
inline constexpr std::u16string_view kMainWindowClass = u"QingtanMainWindow";
inline constexpr std::u16string_view kReportWindowClass = u"QingtanReportWindow";
inline constexpr std::u16string_view kOwnWordsWindowClass = u"QingtanOwnWordsWindow";

} // namespace qingtan::names
