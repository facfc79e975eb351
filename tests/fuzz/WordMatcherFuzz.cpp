// The automaton and the per-word scan must find the same words in any library and title, and the variant matcher
// the same variants as the reference variant scan.
//
// An input is a library and titles, all fields cut at 0xFF bytes: the seven categories' words ("|" between words,
// empty words on purpose), then up to kMaxTitles titles. A title's first byte says how many times the rest of it is
// repeated (once for 0, 256 times for 255), up to kMaxTitleBytes, so that short inputs reach long titles. The
// matcher is built once per library and kept while inputs change only their titles: building it costs far more than
// checking a title. The bounds keep an input to milliseconds, so that the fuzzer tries many.
#include "FuzzInput.h"
#include "GbkCodec.h"
#include "TextUtilities.h"
#ifdef QINGTAN_VARIANTS
#include "VariantScan.h"
#endif
#include "WordMatcher.h"
#include "WordScan.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qingtan;

constexpr std::size_t kMaxTitleBytes = 2048;
constexpr int kMaxTitles = 8;

const VariantNormalizer& normalizer() {
    static const VariantNormalizer instance(TraditionalToSimplified::Load());
    return instance;
}

// The matchers of the libraries seen last. A matcher built again from the same words is the same matcher, so what an
// input finds never depends on the inputs before it. libFuzzer goes back to each input of its corpus again and again,
// so several are kept.
class MatcherCache {
public:
    const WordMatcher& forLibrary(std::string_view words) {
        const auto hit = std::find_if(m_built.begin(), m_built.end(),
                                      [words](const std::unique_ptr<Built>& built) { return built->words == words; });
        if (hit != m_built.end()) {
            std::rotate(m_built.begin(), hit, hit + 1); // most recently used first
            return m_built.front()->matcher;
        }
        if (m_built.size() == kKept) {
            m_built.pop_back();
        }
        m_built.insert(m_built.begin(), std::make_unique<Built>(words));
        return m_built.front()->matcher;
    }

private:
    static constexpr std::size_t kKept = 16;

    struct Built {
        explicit Built(std::string_view libraryWords) : words(libraryWords), library(parse(words)) {}

        static WordLibrary parse(std::string_view words) {
            WordLibrary library;
            const auto lists =
                fuzz::Fields(reinterpret_cast<const std::uint8_t*>(words.data()), words.size(), kCategoryCount);
            for (std::size_t i = 0; i < kCategoryCount; ++i) {
                for (std::string_view rest = lists[i]; !rest.empty();) {
                    const std::size_t cut = rest.find('|');
                    library.lists[i].emplace_back(rest.substr(0, cut));
                    rest.remove_prefix(cut == std::string_view::npos ? rest.size() : cut + 1);
                }
            }
            return library;
        }

        const std::string words;
        const WordLibrary library;
        const WordMatcher matcher{library, &normalizer()};
    };

    std::vector<std::unique_ptr<Built>> m_built;
};

std::string expandTitle(std::string_view field) {
    if (field.empty()) {
        return {};
    }
    const std::string_view piece = field.substr(1);
    std::string title;
    for (int times = static_cast<unsigned char>(field[0]) + 1; times > 0 && title.size() < kMaxTitleBytes; --times) {
        title += piece;
    }
    title.resize(std::min(title.size(), kMaxTitleBytes));
    return title;
}

void checkTitle(const WordMatcher& matcher, const std::string& title, [[maybe_unused]] MatchScratch& scratch) {
    const WordLibrary& library = matcher.library();
    const TitleMatches matches = FoundEntries(matcher.occurrences(title));
    for (std::size_t i = 0; i < kCategoryCount; ++i) {
        if (matches[i] != ScanWordList(library.lists[i], title)) {
            std::abort();
        }
    }
#ifdef QINGTAN_VARIANTS
    // For variants the title is also read as UTF-8, as the command line gives it, and checked in code page 936.
    const WideText wide = GbkCodec::utf8ToWide(title);
    const AnsiText gbkTitle = WideToOemText(wide);
    matcher.match(gbkTitle, scratch);
    matcher.findVariants(wide, gbkTitle, scratch);
    if (scratch.variants() != test::ScanVariants(library, wide, normalizer().convertsTraditional())) {
        std::abort();
    }
#endif
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The library ends at the seventh 0xFF; the titles follow it.
    std::size_t libraryEnd = 0;
    for (std::size_t cuts = 0; libraryEnd < input.size(); ++libraryEnd) {
        if (input[libraryEnd] == '\xFF' && ++cuts == kCategoryCount) {
            break;
        }
    }
    static MatcherCache cache;
    const WordMatcher& matcher = cache.forLibrary(input.substr(0, libraryEnd));
    static MatchScratch scratch;
    std::string_view titles = input.substr(std::min(libraryEnd + 1, input.size()));
    for (int count = 0; count < kMaxTitles && !titles.empty(); ++count) {
        const std::size_t cut = titles.find('\xFF');
        checkTitle(matcher, expandTitle(titles.substr(0, cut)), scratch);
        titles.remove_prefix(cut == std::string_view::npos ? titles.size() : cut + 1);
    }
    return 0;
}
