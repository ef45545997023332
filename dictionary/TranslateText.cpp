// SPDX-License-Identifier: GPL-3.0-or-later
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
               std::string_view text, const WordProposals& proposals)
        : entries_(entries), proposals_(proposals), limits_(limits.PooledOver(text.size())),
          workLeft_(limits_.work) {}

    void Translate(std::string_view text, int nesting) {
        std::string word;
        long run = 0; // characters in the run of the previous class
        CharacterClass previous = CharacterClass::None;
        Place place; // of the word, in the text

        // The blank after the text closes its last word and a closing run of commas.
        auto step = [&](char c, std::size_t at) {
            const CharacterClass current = ClassOf(c);
            // A character of no class (full stop, apostrophe, line break...) is skipped as if
            // it were not there.
            if (current == CharacterClass::None)
                return;
            if (current != previous) {
                CloseRun(previous, word, run, nesting, place);
                word.clear();
                run = 0;
                previous = current;
                place.begin = at;
            }
            if (current == CharacterClass::Word) {
                word += c;
                place.end = at + 1;
            }
            ++run;
        };
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (spent_)
                return;
            step(text[at], at);
        }
        step(' ', text.size());
    }

    Sink sink;
    std::size_t mnemonicLength = 0;
    TranslationCut cut = TranslationCut::None;
    TranslationNotes notes;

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

    struct Place {
        std::size_t begin = 0;
        std::size_t end = 0;
    };

    void CloseRun(CharacterClass kind, const std::string& word, long run, int nesting,
                  Place place) {
        switch (kind) {
        case CharacterClass::Word:
            CloseWord(word, nesting, place);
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

    // Only the words of the text itself are told; the words of entries' values are the
    // user's own spelling of a word of the text.
    void CloseWord(const std::string& word, int nesting, Place place) {
        if (word.front() == '\\') {
            Append(word);
            if (nesting == 0 && !spent_)
                for (LeftOutToken& token : LeftOutTokens(word))
                    notes.spans.push_back({std::move(token.token), place.begin, place.end,
                                           token.reason == LeftOutReason::NumberAbove255
                                               ? WordSaid::NumberAbove255
                                               : WordSaid::NamesNoCode});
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
        // The user's own entry always wins, a blank one too: only a word the dictionary lacks
        // is said by its proposal.
        const std::string_view value = found ? DictionaryValue(*found) : Proposal(word);
        const std::size_t lengthBefore = mnemonicLength;
        SayValue(value, nesting);
        if (nesting != 0 || spent_)
            return;
        if (!found)
            notes.spans.push_back(
                {word, place.begin, place.end,
                 value.empty() ? WordSaid::NotInDictionary : WordSaid::ByProposal});
        else if (mnemonicLength == lengthBefore)
            notes.spans.push_back({word, place.begin, place.end, WordSaid::EntrySaysNothing});
    }

    // The proposal for a word the dictionary lacks, asked of the source once for each word of
    // the translation; it stays in place while the translation runs, so that the translation of
    // one kept for a word met again is found by its address as an entry's is.
    std::string_view Proposal(const std::string& word) {
        if (!proposals_)
            return {};
        std::string key = word;
        for (char& c : key)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        auto known = proposed_.find(key);
        if (known == proposed_.end()) {
            std::optional<std::string> proposal = proposals_(word);
            if (!proposal)
                notes.unproposed.push_back(key);
            known = proposed_.emplace(std::move(key), proposal.value_or(std::string())).first;
        }
        return known->second;
    }

    void SayValue(std::string_view value, int nesting) {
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
    const WordProposals& proposals_;
    std::unordered_map<std::string, std::string> proposed_; // by the word in lower case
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

std::ostream& operator<<(std::ostream& out, const WordSpan& span) {
    return out << WordSpanMessage(span) << " (at " << span.begin << " to " << span.end << ")";
}

std::string WordSpanMessage(const WordSpan& span) {
    switch (span.said) {
    case WordSaid::ByProposal:
        return span.word + " is not in the dictionary; said by its proposal";
    case WordSaid::NotInDictionary:
        return span.word + " is not in the dictionary and has no proposal; left out";
    case WordSaid::EntrySaysNothing:
        return span.word + " has a dictionary entry that says nothing; left out";
    case WordSaid::NamesNoCode:
        return span.word + " names no code; left out";
    case WordSaid::NumberAbove255:
        return span.word + " is a number above 255; left out";
    }
    return span.word;
}

std::string ProposalNote(const std::vector<WordSpan>& spans) {
    std::vector<std::string> words;
    for (const WordSpan& span : spans)
        if (span.said == WordSaid::ByProposal &&
            std::find(words.begin(), words.end(), span.word) == words.end())
            words.push_back(span.word);
    if (words.empty())
        return {};
    std::string note = words.size() == 1 ? "said by its proposal: " : "said by their proposals: ";
    for (std::size_t i = 0; i < words.size(); ++i)
        note += (i == 0 ? "" : ", ") + words[i];
    return note;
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
                                         const TranslationLimits& limits,
                                         const WordProposals& proposals) {
    Translator<TextSink> translator(entries, limits, text, proposals);
    translator.Translate(text, 0);
    return {std::move(translator.sink.text), translator.cut, std::move(translator.notes)};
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
                                    const TranslationLimits& limits,
                                    const WordProposals& proposals) {
    Translator<CodesSink> translator(entries, limits, text, proposals);
    translator.Translate(text, 0);
    return {std::move(translator.sink.codes), translator.mnemonicLength, translator.cut,
            std::move(translator.notes)};
}

CountedTranslation CountTranslatedCodes(std::string_view text, const DictionaryEntries& entries,
                                        const TranslationLimits& limits,
                                        const WordProposals& proposals) {
    Translator<CountSink> translator(entries, limits, text, proposals);
    translator.Translate(text, 0);
    return {translator.sink.count, translator.mnemonicLength, translator.cut,
            std::move(translator.notes)};
}
