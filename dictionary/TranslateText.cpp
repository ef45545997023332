#include "dictionary/TranslateText.h"

#include "dictionary/SayDataCharacters.h"

namespace {

class Translator {
  public:
    Translator(const DictionaryFile& dictionary, const TranslationLimits& limits)
        : dictionary_(dictionary), limits_(limits), workLeft_(limits.work) {}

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

    std::string result;

  private:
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
        if (nesting >= limits_.nestedLookups || lookups_ >= limits_.lookups || spent_)
            return;
        ++lookups_;
        const std::string value = dictionary_.ReadDictionaryEntry(DictionarySection, word, "");
        if (Spend(value.size()))
            Translate(value, nesting + 1);
    }

    void Append(std::string_view piece) {
        if (Spend(piece.size()))
            result += piece;
    }

    // Takes the work from the budget; once a piece of work does not fit, nothing more does.
    bool Spend(std::size_t work) {
        if (spent_ || work > workLeft_) {
            spent_ = true;
            return false;
        }
        workLeft_ -= work;
        return true;
    }

    const DictionaryFile& dictionary_;
    const TranslationLimits limits_;
    long lookups_ = 0;
    std::size_t workLeft_;
    bool spent_ = false;
};

} // namespace

std::string TranslateText(std::string_view text, const DictionaryFile& dictionary,
                          const TranslationLimits& limits) {
    Translator translator(dictionary, limits);
    translator.Translate(text, 0);
    return std::move(translator.result);
}
