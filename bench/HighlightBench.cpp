// The title box's highlights: the re-match on an edit (the check on the box text) and the spans laid over the box,
// against the check alone as the baseline in the same run; and what a key costs in a shown box, layout and paint
// included, for a realistic long title and for titles in which every character is a word, against the way the
// highlights were laid before (one format range per occurrence, none left out) in the same run.
#include "AppState.h"
#include "CheckReport.h"
#include "ConfirmationBox.h"
#include "FileHelpers.h"
#include "Highlights.h"
#include "MainWindow.h"
#include "QtText.h"
#include "SettingsFile.h"
#include "SyntheticLibrary.h"
#include "TextUtilities.h"
#include "TitleCheck.h"
#include "TitleHighlights.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>

#include <benchmark/benchmark.h>

namespace qingtan::bench {
namespace {

struct Fixture {
    WordLibrary library = SyntheticData(7).library(10000);
    WordMatcher matcher{library};
    std::u16string title;

    Fixture() {
        const AnsiText gbk = SyntheticData(8).titles(library, 1, 2000).front();
        title = AnsiToWide(gbk);
    }
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

void BM_CheckOfA2000CharacterTitle(benchmark::State& state) {
    Fixture& f = fixture();
    CheckState check;
    for (auto _ : state) {
        RunCheck(check, f.matcher, f.title, {}, [](const AnsiText&, ColorRef) {});
        benchmark::DoNotOptimize(check.occurrences.data());
    }
}
BENCHMARK(BM_CheckOfA2000CharacterTitle)->Unit(benchmark::kMicrosecond);

void BM_HighlightA2000CharacterTitle(benchmark::State& state) {
    Fixture& f = fixture();
    QPlainTextEdit box;
    box.setPlainText(QString::fromStdU16String(f.title));
    CheckState check;
    for (auto _ : state) {
        RunCheck(check, f.matcher, f.title, {}, [](const AnsiText&, ColorRef) {});
        const auto spans = HighlightSpans(f.title, check, f.library);
        ApplyHighlights(box, LayOutHighlights(spans).ranges);
        state.counters["spans"] = static_cast<double>(spans.size());
    }
}
BENCHMARK(BM_HighlightA2000CharacterTitle)->Unit(benchmark::kMicrosecond);

// The highlights as they were laid before: one extra selection per occurrence, however many.
void applyOnePerOccurrence(QPlainTextEdit& box, const std::vector<HighlightSpan>& spans) {
    QList<QTextEdit::ExtraSelection> selections;
    for (const HighlightSpan& span : spans) {
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(box.document());
        selection.cursor.setPosition(span.start);
        selection.cursor.setPosition(span.end, QTextCursor::KeepAnchor);
        selection.format = HighlightFormat(span.category, span.look);
        selections.append(selection);
    }
    box.setExtraSelections(selections);
}

// A title and the library it is checked against.
struct KeyCase {
    WordLibrary library;
    std::u16string title;
};

// Every character a word: 最 of 通用 and 美 of 化妆品 in turn, so no two neighbours share a look.
KeyCase denseTitle(std::size_t characters) {
    KeyCase dense;
    dense.library[Category::General] = {WideToOemText(u"最")};
    dense.library[Category::Cosmetics] = {WideToOemText(u"美")};
    for (std::size_t i = 0; i < characters; ++i) {
        dense.title += i % 2 == 0 ? u'最' : u'美';
    }
    return dense;
}

// Every character the same one-character word: one look throughout.
KeyCase denseOneWordTitle(std::size_t characters) {
    KeyCase dense;
    dense.library[Category::General] = {WideToOemText(u"最")};
    dense.title.assign(characters, u'最');
    return dense;
}

// Synthetic text in which about one character in ten belongs to a word of a 10,000-word library.
KeyCase realisticTitle(std::size_t characters) {
    KeyCase realistic{CachedLibrary(10000), {}};
    realistic.title = AnsiToWide(TitlesFor(realistic.library, 1, characters).front());
    return realistic;
}

// One key in a shown title box of the main window's size: a character typed at the end (or taken away again, so
// the title keeps its length), the re-match, the highlights laid, and the box painted as the event loop would.
// Arg 0: the highlights as laid before; 1: as laid now.
void runKeys(benchmark::State& state, const KeyCase& keyCase) {
    const bool now = state.range(0) == 1;
    const WordMatcher matcher(keyCase.library);
    QPlainTextEdit box;
    box.resize(546, 105);
    box.setPlainText(QString::fromStdU16String(keyCase.title));
    box.show();
    QCoreApplication::processEvents(); // mapped, so that repaint() paints
    CheckState check;
    bool typed = false;
    std::size_t spans = 0;
    for (auto _ : state) {
        QTextCursor cursor(box.document());
        cursor.movePosition(QTextCursor::End);
        if (typed) {
            cursor.deletePreviousChar();
        } else {
            cursor.insertText(QStringLiteral("的"));
        }
        typed = !typed;
        const std::u16string text = box.toPlainText().toStdU16String();
        ResetCheckState(check);
        RunCheck(check, matcher, text, {}, [](const AnsiText&, ColorRef) {});
        const std::vector<HighlightSpan> found = HighlightSpans(text, check, keyCase.library);
        spans = found.size();
        if (now) {
            ApplyHighlights(box, LayOutHighlights(found).ranges);
        } else {
            applyOnePerOccurrence(box, found);
        }
        box.viewport()->repaint();
    }
    state.counters["spans"] = static_cast<double>(spans);
    state.counters["ranges"] = static_cast<double>(box.extraSelections().size());
    state.SetLabel(now ? "now" : "before");
}

void BM_KeyInDense10000CharacterTitle(benchmark::State& state) {
    static const KeyCase keyCase = denseTitle(10000);
    runKeys(state, keyCase);
}
BENCHMARK(BM_KeyInDense10000CharacterTitle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_KeyInDenseOneWord10000CharacterTitle(benchmark::State& state) {
    static const KeyCase keyCase = denseOneWordTitle(10000);
    runKeys(state, keyCase);
}
BENCHMARK(BM_KeyInDenseOneWord10000CharacterTitle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_KeyInRealistic5000CharacterTitle(benchmark::State& state) {
    static const KeyCase keyCase = realisticTitle(5000);
    runKeys(state, keyCase);
}
BENCHMARK(BM_KeyInRealistic5000CharacterTitle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// What the box costs while the creator only looks at it: the cursor blinks and the box is painted again, with
// the highlights of a title whose every character is a word. Arg as for the keys.
void BM_BlinkInDense10000CharacterTitle(benchmark::State& state) {
    static const KeyCase keyCase = denseTitle(10000);
    const WordMatcher matcher(keyCase.library);
    QPlainTextEdit box;
    box.resize(546, 105);
    box.setPlainText(QString::fromStdU16String(keyCase.title));
    box.show();
    QCoreApplication::processEvents(); // mapped, so that repaint() paints
    CheckState check;
    RunCheck(check, matcher, keyCase.title, {}, [](const AnsiText&, ColorRef) {});
    const std::vector<HighlightSpan> found = HighlightSpans(keyCase.title, check, keyCase.library);
    if (state.range(0) == 1) {
        ApplyHighlights(box, LayOutHighlights(found).ranges);
    } else {
        applyOnePerOccurrence(box, found);
    }
    for (auto _ : state) {
        box.viewport()->repaint();
    }
    state.SetLabel(state.range(0) == 1 ? "now" : "before");
}
BENCHMARK(BM_BlinkInDense10000CharacterTitle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The library file of `library`: seven CR LF lines in category order.
AnsiText libraryFile(const WordLibrary& library) {
    AnsiText file;
    for (const Category category : kAllCategories) {
        file += "<" + CategoryName(category) + ">";
        for (const AnsiText& word : library[category]) {
            file += "|" + word;
        }
        file += "|<\r\n";
    }
    return file;
}

// Keys typed into the main window's title box after a check, as a creator types them: each key pressed and
// released, then the events it caused handled (the re-match, the highlights, the paint). Times each key; after
// the last one, waits until the window has nothing left to do (a re-check put off until typing pauses) and counts
// that as `settle_ms`.
void runWindowKeys(benchmark::State& state, const WordLibrary& library, const std::u16string& title) {
    QTemporaryDir directory;
    const std::filesystem::path path = directory.path().toStdU16String();
    WriteWholeFile(path / "douyin_ck.txt", libraryFile(library));
    AppState appState;
    appState.loadLibrary(path, [](const AnsiText&, ColorRef) {});
    SettingsFile settings(path);
    ConfirmationBox confirmation;
    auto* window = new MainWindow({path, appState, settings, {}}, confirmation);
    window->show();
    auto* box = window->findChild<QPlainTextEdit*>(names::Q(names::kTitleBox));
    box->setPlainText(QString::fromStdU16String(title));
    window->findChild<QPushButton*>(names::Q(names::kCheckButton))->click();
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    QCoreApplication::processEvents();

    const QString key = QStringLiteral("的");
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, key);
        QCoreApplication::sendEvent(box, &press);
        QCoreApplication::sendEvent(box, &release);
        QCoreApplication::processEvents();
    }
    QElapsedTimer settle;
    settle.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 2000);
    while (settle.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    state.counters["highlights"] = static_cast<double>(box->extraSelections().size());
    delete window;
}

void BM_KeyInTheWindow100000CharacterTitle100000Words(benchmark::State& state) {
    const WordLibrary& library = CachedLibrary(100000);
    runWindowKeys(state, library, AnsiToWide(TitlesFor(library, 1, 100000).front()));
}
BENCHMARK(BM_KeyInTheWindow100000CharacterTitle100000Words)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_KeyInTheWindowRealistic5000CharacterTitle(benchmark::State& state) {
    const KeyCase keyCase = realisticTitle(5000);
    runWindowKeys(state, keyCase.library, keyCase.title);
}
BENCHMARK(BM_KeyInTheWindowRealistic5000CharacterTitle)->Unit(benchmark::kMillisecond)->Iterations(40);

// The one re-match a long title gets once typing pauses (each key used to pay it): the check with the window's
// matcher, variants included, the spans and the highlights laid, the box painted.
void BM_RematchOf100000CharacterTitle100000Words(benchmark::State& state) {
    const WordLibrary& library = CachedLibrary(100000);
    QTemporaryDir directory;
    const std::filesystem::path path = directory.path().toStdU16String();
    WriteWholeFile(path / "douyin_ck.txt", libraryFile(library));
    AppState appState;
    appState.loadLibrary(path, [](const AnsiText&, ColorRef) {});
    appState.matcher(); // built on first use, as the window's first check builds it
    const std::u16string title = AnsiToWide(TitlesFor(library, 1, 100000).front());
    QPlainTextEdit box;
    box.resize(546, 105);
    box.setPlainText(QString::fromStdU16String(title));
    box.show();
    QCoreApplication::processEvents();
    CheckState check;
    for (auto _ : state) {
        ResetCheckState(check);
        RunCheck(check, appState.matcher(), box.toPlainText().toStdU16String(), {}, [](const AnsiText&, ColorRef) {});
        ApplyHighlights(box, LayOutHighlights(HighlightSpans(title, check, appState.library())).ranges);
        box.viewport()->repaint();
    }
}
BENCHMARK(BM_RematchOf100000CharacterTitle100000Words)->Unit(benchmark::kMillisecond)->Iterations(10);

// The floor the toolkit sets: the same keys in a bare box of the same size holding the same title, nothing
// connected to it.
void BM_KeyInABareBox100000CharacterTitle(benchmark::State& state) {
    const WordLibrary& library = CachedLibrary(100000);
    QPlainTextEdit box;
    box.resize(546, 105);
    box.setPlainText(QString::fromStdU16String(AnsiToWide(TitlesFor(library, 1, 100000).front())));
    box.show();
    box.setFocus();
    box.moveCursor(QTextCursor::End);
    QCoreApplication::processEvents();
    const QString key = QStringLiteral("的");
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, key);
        QCoreApplication::sendEvent(&box, &press);
        QCoreApplication::sendEvent(&box, &release);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_KeyInABareBox100000CharacterTitle)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_KeyInTheWindowDense10000CharacterTitle(benchmark::State& state) {
    const KeyCase keyCase = denseTitle(10000);
    runWindowKeys(state, keyCase.library, keyCase.title);
}
BENCHMARK(BM_KeyInTheWindowDense10000CharacterTitle)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
} // namespace qingtan::bench

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
