// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dictionary/DictionaryFile.h"
#include "dictionary/SayDataCharacters.h"
#include "dictionary/TranslateText.h"

#include <string>
#include <string_view>

// The translator's algorithm as it reads, with nothing kept from one look-up to the next and
// every look-up through ReadDictionaryEntry: what the program's translator, which takes again
// what an entry gave before, must give byte for byte, bounds included.
class PlainTranslator {
  public:
    // The dictionary is held by reference and must outlive the translator; the limits are copied,
    // since Translate() changes them.
    PlainTranslator(const DictionaryFile& dictionary, const TranslationLimits& limits)
        : dictionary_(dictionary), limits_(limits) {}

    // One text per translator: the bounds are pooled over it.
    std::string Translate(std::string_view text) {
        limits_ = limits_.PooledOver(text.size());
        workLeft_ = limits_.work;
        Run(text, 0);
        return result_;
    }

  private:
    // Cuts the text into runs of one character class and hands each finished run to Close(), which
    // calls back here with a word's dictionary value, one level deeper.
    void Run(std::string_view text, int nesting) {
        std::string word;
        long run = 0;
        CharacterClass previous = CharacterClass::None;
        auto step = [&](char c) {
            const CharacterClass current = ClassOf(c);
            // A character of no class is skipped without ending the run, so a word continues
            // across it.
            if (current == CharacterClass::None)
                return;
            if (current != previous) {
                Close(previous, word, run, nesting);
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
        // Closes a last word or run of commas. Blanks at the end only grow by one and are never
        // closed, so they add nothing.
        step(' ');
    }

    void Close(CharacterClass kind, const std::string& word, long run, int nesting) {
        if (kind == CharacterClass::Word) {
            // Words with a leading backslash go out unchanged, which is where the recursion
            // normally ends.
            if (word.front() == '\\') {
                Append(word);
                return;
            }
            // Stops entries that lead back to themselves. With nestedLookups at 2, words of the
            // text and of their values are looked up, but not words one level below.
            if (nesting >= limits_.nestedLookups || lookups_ >= limits_.lookups || spent_)
                return;
            ++lookups_;
            const std::string value = dictionary_.ReadDictionaryEntry(DictionarySection, word, "");
            if (Spend(value.size()))
                Run(value, nesting + 1);
        } else if (kind == CharacterClass::Blank) {
            if (run == 2)
                Append(" \\P6");
            else if (run >= 3)
                Append(" \\P4 \\P1");
        } else if (kind == CharacterClass::Comma) {
            for (long i = 0; i < run; ++i)
                Append(" \\P2");
        }
    }

    void Append(std::string_view piece) {
        if (Spend(piece.size()))
            result_ += piece;
    }

    // Once a piece does not fit, all later ones are refused too: with 5 left, a piece of 6 fails,
    // and so does a following one of 2.
    bool Spend(std::size_t work) {
        if (spent_ || work > workLeft_) {
            spent_ = true;
            return false;
        }
        workLeft_ -= work;
        return true;
    }

    const DictionaryFile& dictionary_;
    TranslationLimits limits_;
    long lookups_ = 0;
    std::size_t workLeft_ = 0;
    bool spent_ = false;
    std::string result_;
};
