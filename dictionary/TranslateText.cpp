#include "dictionary/TranslateText.h"

namespace {

enum class CharacterClass { None, Word, Blank, Comma };

bool IsWordCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '\\' || c == '#';
}

class Translator {
  public:
    explicit Translator(const DictionaryFile& dictionary) : dictionary_(dictionary) {}

    void Translate(std::string_view text, int nesting) {
        std::string word;
        long blanks = 0;
        long commas = 0;
        CharacterClass current = CharacterClass::None;
        CharacterClass previous = CharacterClass::None;

        // The blank after the text closes its last word and a closing run of commas.
        auto step = [&](char c) {
            if (IsWordCharacter(c)) {
                current = CharacterClass::Word;
                word += c;
            } else if (c == ' ') {
                current = CharacterClass::Blank;
                ++blanks;
            } else if (c == ',') {
                current = CharacterClass::Comma;
                ++commas;
            }
            // Any other character (full stop, apostrophe, line break...) belongs to no class
            // and is skipped as if it were not there.
            if (current == previous)
                return;
            switch (previous) {
            case CharacterClass::Word:
                CloseWord(word, nesting);
                word.clear();
                break;
            case CharacterClass::Blank:
                if (blanks == 2)
                    Append(" \\P6");
                else if (blanks >= 3)
                    Append(" \\P4 \\P1");
                blanks = 0;
                break;
            case CharacterClass::Comma:
                for (long i = 0; i < commas; ++i)
                    Append(" \\P2");
                commas = 0;
                break;
            case CharacterClass::None:
                break;
            }
            previous = current;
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
    void CloseWord(const std::string& word, int nesting) {
        if (word.front() == '\\') {
            Append(word);
            return;
        }
        if (nesting >= MaximumNestedLookups || lookups_ >= MaximumLookups || spent_)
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
    long lookups_ = 0;
    std::size_t workLeft_ = TranslationWorkBudget;
    bool spent_ = false;
};

} // namespace

std::string TranslateText(std::string_view text, const DictionaryFile& dictionary) {
    Translator translator(dictionary);
    translator.Translate(text, 0);
    return std::move(translator.result);
}
