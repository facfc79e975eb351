// Every Chinese text of the desktop program, written once here in UTF-8.
#include "AppTexts.h"

#include "GbkCodec.h"
#include "LibraryFiles.h"
#include "TextUtilities.h"

#include <QStringList>

#include <array>

namespace qingtan {
namespace {

// Passes the view's size explicitly, so a std::string_view that is not null-terminated converts
// exactly its own bytes.
QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Read only by HotListButton; the order here is the order of the buttons in each group.
constexpr std::array<std::string_view, 4> kHotListButtons{"热点榜", "今日热门视频", "娱乐明星榜", "体育热力榜"};

constexpr qsizetype kVersionShown = 20; // a long version text is cut in the line, shown whole in the tooltip

QString versionText(const LibraryState& state) {
    // An empty version shows 无; any other is widened from its code page form and trimmed, so
    // surrounding whitespace or a trailing line break read from the version file is not shown.
    return state.version.empty() ? fromUtf8("无") : QString::fromStdU16String(AnsiToWide(state.version)).trimmed();
}

} // namespace

QString MainWindowTitle() {
    return fromUtf8("青檀工具箱");
}
QString ReportWindowTitle() {
    return fromUtf8("青檀词镜报告[按Esc键可以快速关闭]");
}
QString TitleCheckTab() {
    return fromUtf8("标题检测");
}
QString HotListTab() {
    return fromUtf8("热榜查询");
}
QString StatusGroup() {
    return fromUtf8("运行状态");
}
QString CheckAllBox() {
    return fromUtf8("全部检测");
}
QString CheckAllHint() {
    return fromUtf8("（默认全部检测）");
}
QString OnlineButton() {
    return fromUtf8(kOnlineSourceUtf8);
}
QString LocalButton() {
    return fromUtf8(kLocalSourceUtf8);
}
QString CheckButton() {
    return fromUtf8("检测");
}
QString EditLibraryButton() {
    return fromUtf8("词库编辑");
}
QString OfficialListsGroup() {
    return fromUtf8("官方榜单");
}
QString ThirdPartyListsGroup() {
    return fromUtf8("第三方榜单");
}
// std::array::at throws std::out_of_range for an index outside 0..3; a negative int becomes a huge
// std::size_t and throws too.
QString HotListButton(int index) {
    return fromUtf8(kHotListButtons.at(static_cast<std::size_t>(index)));
}
QString PendingText() {
    return fromUtf8("等待添加……");
}
QString SwitchCaption() {
    return fromUtf8("是否需要切换词库");
}
QString SwitchToLocalQuestion() {
    return fromUtf8("请确认是否要切换到本地词库，如果使用本地词库，将不再自动更新词库");
}
QString SwitchToOnlineQuestion() {
    return fromUtf8("请确认是否要切换到在线词库，如果使用在线词库，将会覆盖本地词库");
}
QString UpdatingText() {
    return fromUtf8("正在检查词库更新……");
}

QString CannotOpenLibraryText(const QString& path) {
    return fromUtf8("无法打开词库文件，请用文本编辑器打开：") + path;
}

// With leftOut 3 and most 200, the text reads 另有 3 处未标出颜色（最多标出 200 处），全部违规词见检测报告.
QString HighlightsLeftOutText(std::size_t leftOut, std::size_t most) {
    return fromUtf8("另有 ") + QString::number(leftOut) + fromUtf8(" 处未标出颜色（最多标出 ") + QString::number(most) +
           fromUtf8(" 处），全部违规词见检测报告");
}

QString SourceNotSavedText(const QString& path) {
    return fromUtf8("词库来源未能保存，配置文件无法写入：") + path;
}
QString SourceNotSavedCaption() {
    return fromUtf8("词库来源未能保存");
}
QString CloseWithoutSavingQuestion(const QString& path) {
    // The path stands on a line of its own, then a blank line before the question.
    return fromUtf8("词库来源未能保存，配置文件无法写入：\n") + path +
           fromUtf8("\n\n下次启动将按文件中原有的设置更新词库。仍要关闭吗？\n点“确定”关闭，点“取消”返回。");
}

QString CloseWindowTip() {
    return fromUtf8("关闭");
}
QString MinimiseWindowTip() {
    return fromUtf8("最小化");
}

QString DataFolderFailedText(const QString& folder, const QString& failedPath) {
    return fromUtf8("无法准备数据文件夹：") + folder + fromUtf8("\n无法建立或读取：") + failedPath +
           fromUtf8("\n请检查该位置的权限和磁盘空间。没有词库，程序不能运行。");
}

QString CodecMissingText() {
    return fromUtf8("本系统无法转换GBK编码的文字，词库无法使用，程序不能运行。");
}

QStringList ReportFontFamilies() {
    return {fromUtf8("微软雅黑"), fromUtf8("Microsoft YaHei"), fromUtf8("Noto Sans CJK SC"), fromUtf8("Noto Sans CJK")};
}

// Unlike the texts above, this one goes to the status line, so it is converted to code page 936
// rather than returned as a QString.
AnsiText StartedStatus() {
    return GbkCodec::fromUtf8("程序已启动");
}

QString LibraryStateLine(const LibraryState& state) {
    QString version = versionText(state);
    // A 25-character version is cut to its first 19 characters plus the ellipsis, 20 in all;
    // LibraryStateDetails still shows it whole.
    if (version.size() > kVersionShown) {
        version = version.left(kVersionShown - 1) + fromUtf8("…");
    }
    // A library that did not load whole, or loaded with a fault, takes the 词库有误 prefix instead of
    // 词库.
    QString line = (state.whole ? fromUtf8("词库 ") : fromUtf8("词库有误 ")) + QString::number(state.totalWords()) +
                   fromUtf8(" 词 · 版本 ") + version;
    // updated is optional, so it is compared with false: no value (local library, nothing asked)
    // adds nothing, and only a failed update adds the suffix.
    if (state.updated == false) {
        line += fromUtf8(" · 更新失败");
    }
    return line;
}

QString LibraryStateDetails(const LibraryState& state) {
    QStringList lines;
    // One line per category, in kAllCategories order, with its count read through IndexOf.
    for (const Category category : kAllCategories) {
        lines.append(fromUtf8(CategoryNameUtf8(category)) + fromUtf8("：") +
                     QString::number(state.wordCounts[IndexOf(category)]) + fromUtf8(" 个词"));
    }
    lines.append(fromUtf8("重复的词：") +
                 (state.duplicateWords == 0
                      ? fromUtf8("无")
                      : QString::number(state.duplicateWords) + fromUtf8(" 个（同一分类中列出多次，每次都会报告）")));
    lines.append(fromUtf8("版本：") + versionText(state));
    lines.append(state.whole ? fromUtf8("词库：已完整加载")
                             : fromUtf8("词库：文件有误，部分或全部分类没有词，检测结果不可靠"));
    // Three states: true means success, false means failure with the local library kept, and no
    // value means no update was tried.
    if (state.updated.has_value()) {
        lines.append(*state.updated ? fromUtf8("在线更新：成功") : fromUtf8("在线更新：失败，使用本地词库"));
    } else {
        lines.append(fromUtf8("在线更新：未进行（本地词库）"));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace qingtan
