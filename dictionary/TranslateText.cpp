#include "dictionary/TranslateText.h"

#include "codes/CodeText.h"
#include "dictionary/SayDataCharacters.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace {

// Where the translation goes: the mnemonic text itself, its codes, or only the count of its
// codes. Every piece the translator produces begins with a backslash or a blank, so the codes
// of the pieces appended one by one are the codes of the whole mnemonic text
// (AppendCodeText). A sink's position measures what it holds; Repeat appends again what it
// took between two positions.
class TextSink {
  public:
    void Piece(std::string_view piece) { text += piece; }
    [[nodiscard]] std::size_t Position() const { return text.size(); }
    void Repeat(std::size_t from, std::size_t to) { text.append(text, from, to - from); }
    std::string text;
};

class CodesSink {
  public:
    void Piece(std::string_view piece) { AppendCodeText(piece, codes); }
    [[nodiscard]] std::size_t Position() const { return codes.size(); }
    void Repeat(std::size_t from, std::size_t to) { codes.append(codes, from, to - from); }
    std::string codes;
};

class CountSink {
  public:
    void Piece(std::string_view piece) {
        scratch_.clear();
        AppendCodeText(piece, scratch_);
        count += scratch_.size();
    }
    [[nodiscard]] std::size_t Position() const { return count; }
    void Repeat(std::size_t from, std::size_t to) { count += to - from; }
    std::size_t count = 0;

  private:
    std::string scratch_;
};

template <class Sink> class Translator {
  public:
    // The bounds are pooled over `text`, the whole text to be translated.
    Translator(const DictionaryEntries& entries, const TranslationLimits& limits,
               std::string_view text)
        : entries_(entries), limits_(limits.PooledOver(text.size())), workLeft_(limits_.work) {}

    void Translate(std::string_view text, int nesting) {
        std::string word;
        long run = 0; // characters in the run of the previous class
        CharacterClass previous = CharacterClass::None;

        // The blank after the text closes its last word and a closing run of commas.
        auto step = [&](char c) {
            const CharacterClass current = ClassOf(c);
            // A character of no class (full stop, apostrophe, line break...) is skipped as if
            // it were not there.
            if (current == CharacterClass::None)
                return;
            if (current != previous) {
                CloseRun(previous, word, run, nesting);
                word.clear();
                run = 0;
                previous = current;
            }
            if (current == CharacterClass::Word)
                word += c;
            ++run;
        };
        for (char c : text) {
            if (spent_)
                return;
            step(c);
        }
        step(' ');
    }

    Sink sink;
    std::size_t mnemonicLength = 0;
    TranslationCut cut = TranslationCut::None;

  private:
    // What the translation of one dictionary value gave and took, kept so that the same value
    // met again (a word said many times, an entry used by many others) is not translated
    // again. Only a translation that ran into none of the bounds is kept, and it is used again
    // only where all of its look-ups and work fit into what is left: the result is then the
    // same as a translation made afresh, bounds included.
    struct Kept {
        std::size_t from = 0; // the sink's positions around what it gave
        std::size_t to = 0;
        std::size_t mnemonicLength = 0;
        std::size_t work = 0;
        long lookups = 0;
        int depth = -1; // how much deeper than the value its deepest look-up was; -1 for none
    };

    void CloseRun(CharacterClass kind, const std::string& word, long run, int nesting) {
        switch (kind) {
        case CharacterClass::Word:
            CloseWord(word, nesting);
            break;
        case CharacterClass::Blank:
            if (run == 2)
                Append(" \\P6");
            else if (run >= 3)
                Append(" \\P4 \\P1");
            break;
        case CharacterClass::Comma:
            for (long i = 0; i < run; ++i)
                Append(" \\P2");
            break;
        case CharacterClass::None:
            break;
        }
    }

    void CloseWord(const std::string& word, int nesting) {
        if (word.front() == '\\') {
            Append(word);
            return;
        }
        if (spent_)
            return;
        if (nesting >= limits_.nestedLookups || lookups_ >= limits_.lookups) {
            ++refusals_;
            Cut(nesting >= limits_.nestedLookups ? TranslationCut::Nesting
                                                 : TranslationCut::Lookups);
            return;
        }
        ++lookups_;
        deepest_ = std::max(deepest_, nesting);
        const std::optional<std::string_view> found = entries_.Find(DictionarySection, word);
        const std::string_view value = found ? DictionaryValue(*found) : std::string_view();
        if (!Spend(value.size()) || value.empty())
            return;
        if (const auto kept = kept_.find(value.data()); kept != kept_.end()) {
            const Kept& again = kept->second;
            if (again.work <= workLeft_ && again.lookups <= limits_.lookups - lookups_ &&
                (again.depth < 0 || nesting + 1 + again.depth < limits_.nestedLookups)) {
                workLeft_ -= again.work;
                lookups_ += again.lookups;
                mnemonicLength += again.mnemonicLength;
                if (again.depth >= 0)
                    deepest_ = std::max(deepest_, nesting + 1 + again.depth);
                sink.Repeat(again.from, again.to);
                return;
            }
        }
        const Kept before{sink.Position(), 0, mnemonicLength, workLeft_, lookups_, deepest_};
        const long refusalsBefore = refusals_;
        deepest_ = -1;
        Translate(value, nesting + 1);
        const int deepestInside = deepest_;
        deepest_ = std::max(before.depth, deepestInside);
        if (refusals_ != refusalsBefore || spent_)
            return;
        kept_.insert_or_assign(
            value.data(), Kept{before.from, sink.Position(), mnemonicLength - before.mnemonicLength,
                               before.work - workLeft_, lookups_ - before.lookups,
                               deepestInside < 0 ? -1 : deepestInside - (nesting + 1)});
    }

    void Append(std::string_view piece) {
        if (Spend(piece.size())) {
            sink.Piece(piece);
            mnemonicLength += piece.size();
        }
    }

    // Takes the work from the budget; once a piece of work does not fit, nothing more does.
    bool Spend(std::size_t work) {
        if (spent_ || work > workLeft_) {
            spent_ = true;
            Cut(TranslationCut::Work);
            return false;
        }
        workLeft_ -= work;
        return true;
    }

    void Cut(TranslationCut why) {
        if (cut == TranslationCut::None)
            cut = why;
    }

    const DictionaryEntries& entries_;
    const TranslationLimits limits_;
    long lookups_ = 0;
    std::size_t workLeft_;
    bool spent_ = false;
    long refusals_ = 0; // look-ups refused for the nesting or the number of look-ups
    int deepest_ = -1;  // the deepest nesting a look-up was made at
    std::unordered_map<const char*, Kept> kept_;
};

// a + b * n, or the largest value of the type where that does not fit.
template <class Number> Number Grown(Number base, Number perCharacter, std::size_t characters) {
    constexpr Number most = std::numeric_limits<Number>::max();
    if (perCharacter <= 0 || characters == 0)
        return base;
    if (characters > static_cast<std::size_t>(most / perCharacter))
        return most;
    const auto growth = static_cast<Number>(characters) * perCharacter;
    return base > most - growth ? most : base + growth;
}

} // namespace

TranslationLimits TranslationLimits::PooledOver(std::size_t characters) const {
    TranslationLimits pooled = *this;
    pooled.lookups = Grown(lookups, lookupsPerCharacter, characters);
    pooled.work = Grown(work, workPerCharacter, characters);
    return pooled;
}

std::string TranslationCutMessage(TranslationCut cut) {
    switch (cut) {
    case TranslationCut::None:
        break;
    case TranslationCut::Nesting:
        return "the translation was cut short: dictionary entries lead to one another more "
               "than " +
               std::to_string(MaximumNestedLookups) + " deep (an entry may name itself)";
    case TranslationCut::Lookups:
    case TranslationCut::Work:
        return "the translation was cut short: dictionary entries grow it beyond what the "
               "text's length allows (an entry may name itself)";
    }
    return {};
}

MnemonicTranslation TranslateToMnemonics(std::string_view text, const DictionaryEntries& entries,
                                         const TranslationLimits& limits) {
    Translator<TextSink> translator(entries, limits, text);
    translator.Translate(text, 0);
    return {std::move(translator.sink.text), translator.cut};
}

std::string TranslateText(std::string_view text, const DictionaryEntries& entries,
                          const TranslationLimits& limits) {
    return TranslateToMnemonics(text, entries, limits).text;
}

std::string TranslateText(std::string_view text, const DictionaryFile& dictionary,
                          const TranslationLimits& limits) {
    return TranslateText(text, *dictionary.Entries(), limits);
}

EncodedTranslation TranslateToCodes(std::string_view text, const DictionaryEntries& entries,
                                    const TranslationLimits& limits) {
    Translator<CodesSink> translator(entries, limits, text);
    translator.Translate(text, 0);
    return {std::move(translator.sink.codes), translator.mnemonicLength, translator.cut};
}

CountedTranslation CountTranslatedCodes(std::string_view text, const DictionaryEntries& entries,
                                        const TranslationLimits& limits) {
    Translator<CountSink> translator(entries, limits, text);
    translator.Translate(text, 0);
    return {translator.sink.count, translator.mnemonicLength, translator.cut};
}
