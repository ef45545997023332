// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/DictionaryLines.h"

#include "files/ProfileLines.h"
#include "windowkit/TextBytes.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <unordered_map>
#include <vector>

namespace {

// The file as the box was given it, kept with the box's document: its bytes, where each line
// lies in them, and the texts of the box's lines a file line took when the box broke it into
// several. Each of the box's lines carries in its user state which file line it shows: 2 * n
// for the first piece of line n, 2 * n + 1 for the others, -1 (the box's default) for a line
// the box made later. Nothing is kept per line of the box beyond that number, so that showing
// a large file costs what the box costs.
class ShownFile : public QObject {
  public:
    ShownFile(QTextDocument* document, std::string content, TextEncoding encoding)
        : QObject(document), bytes(std::move(content)), encoding(encoding) {
        setObjectName(QStringLiteral("ShownDictionaryFile"));
        for (const ProfileLine& line : SplitProfileLines(bytes))
            lines.push_back({static_cast<std::size_t>(line.text.data() - bytes.data()),
                             line.text.size(), line.ending.size()});
    }

    [[nodiscard]] std::string_view Bytes(std::size_t line) const {
        return std::string_view(bytes).substr(lines[line].from, lines[line].length);
    }
    [[nodiscard]] std::string_view Ending(std::size_t line) const {
        return std::string_view(bytes).substr(lines[line].from + lines[line].length,
                                              lines[line].endingLength);
    }
    [[nodiscard]] QString Text(std::size_t line) const {
        return TextFromBytes(std::string(Bytes(line)), encoding);
    }
    // The texts of the box's lines that showed the file line.
    [[nodiscard]] std::vector<QString> Pieces(std::size_t line) const {
        const auto broken = brokenLines.find(line);
        return broken != brokenLines.end() ? broken->second : std::vector<QString>{Text(line)};
    }

    struct Line {
        std::size_t from;
        std::size_t length;
        std::size_t endingLength;
    };
    const std::string bytes;
    const TextEncoding encoding;
    std::vector<Line> lines;
    std::unordered_map<std::size_t, std::vector<QString>> brokenLines;
};

ShownFile* ShownFileOf(const QTextDocument& document) {
    return document.findChild<ShownFile*>(QStringLiteral("ShownDictionaryFile"),
                                          Qt::FindDirectChildrenOnly);
}

// Whether the box's lines from `block` on are the unedited pieces of the file line, in order.
bool ShowsUnedited(QTextBlock block, std::size_t line, const std::vector<QString>& pieces) {
    for (std::size_t index = 0; index < pieces.size(); ++index, block = block.next()) {
        const int state = static_cast<int>(2 * line + (index == 0 ? 0 : 1));
        if (!block.isValid() || block.userState() != state || block.text() != pieces[index])
            return false;
    }
    return true;
}

// Whether the box takes the text as one of its lines for each of its own: no CR (the box
// breaks at it as at LF) and none of the characters it also breaks a line at.
bool BreaksOnlyAtLineFeeds(const std::string& bytes, const QString& text) {
    if (bytes.find('\r') != std::string::npos)
        return false;
    for (QChar c : text)
        if (c == QChar::ParagraphSeparator || c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1)
            return false;
    return true;
}

// Each file line took one or more of the box's lines: those whose texts, with the one
// character the box broke at between them, make up the line's text. Should the box have done
// otherwise, the lines from there on go back from their text. True when every line was shown
// as read.
bool MarkBrokenLines(QPlainTextEdit& box, ShownFile& shown, const std::vector<QString>& texts) {
    QTextBlock block = box.document()->firstBlock();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!block.isValid())
            return false;
        const QString& text = texts[i];
        std::vector<QString> pieces;
        std::vector<QTextBlock> blocks;
        qsizetype at = 0;
        for (;;) {
            const QString piece = block.text();
            if (QStringView(text).mid(at, piece.size()) != piece)
                return false;
            pieces.push_back(piece);
            blocks.push_back(block);
            at += piece.size();
            block = block.next();
            if (at >= text.size())
                break;
            if (!block.isValid())
                return false;
            ++at;
        }
        for (std::size_t index = 0; index < blocks.size(); ++index)
            blocks[index].setUserState(static_cast<int>(2 * i + (index == 0 ? 0 : 1)));
        if (pieces.size() > 1)
            shown.brokenLines.emplace(i, std::move(pieces));
    }
    return true;
}

} // namespace

bool ShowDictionaryLines(QPlainTextEdit& box, const std::string& bytes, TextEncoding encoding) {
    QTextDocument& document = *box.document();
    delete ShownFileOf(document);
    auto* shown = new ShownFile(&document, bytes, encoding);
    const std::size_t lineCount = shown->lines.size();

    // The common file: the whole text at once, one line of the box for each line of the file.
    const QString whole = TextFromBytes(bytes, encoding);
    if (BreaksOnlyAtLineFeeds(bytes, whole)) {
        box.setPlainText(whole);
        const bool endsWithBreak = lineCount > 0 && shown->lines.back().endingLength > 0;
        if (static_cast<std::size_t>(document.blockCount()) ==
            lineCount + (endsWithBreak || lineCount == 0 ? 1 : 0)) {
            QTextBlock block = document.firstBlock();
            for (std::size_t i = 0; i < lineCount; ++i, block = block.next())
                block.setUserState(static_cast<int>(2 * i));
            return true;
        }
    }

    // Otherwise line by line, every line ended by LF, and the box's lines matched to them.
    std::vector<QString> texts;
    texts.reserve(lineCount);
    QString text;
    for (std::size_t i = 0; i < lineCount; ++i) {
        texts.push_back(shown->Text(i));
        text += texts.back();
        if (shown->lines[i].endingLength > 0)
            text += QLatin1Char('\n');
    }
    box.setPlainText(text);
    return MarkBrokenLines(box, *shown, texts);
}

std::string DictionaryLinesAsBytes(const QPlainTextEdit& box, TextEncoding encoding,
                                   std::string_view lineEnding) {
    const QTextDocument* document = box.document();
    bool fitsLatin1 = true;
    for (QTextBlock block = document->firstBlock(); block.isValid() && fitsLatin1;
         block = block.next())
        for (QChar c : block.text())
            fitsLatin1 = fitsLatin1 && c.unicode() <= 0xFF;
    const bool keepRead = encoding == TextEncoding::Utf8 || fitsLatin1;
    const TextEncoding written = fitsLatin1 ? encoding : TextEncoding::Utf8;
    const ShownFile* shown = ShownFileOf(*document);

    std::string bytes;
    // What ends the line before: an unedited line keeps its own ending, so that a file of
    // mixed endings changes only where it was edited.
    std::string_view ending = lineEnding;
    for (QTextBlock block = document->firstBlock(); block.isValid();) {
        if (block != document->firstBlock())
            bytes += ending;
        const int state = block.userState();
        const auto line = static_cast<std::size_t>(state / 2);
        if (keepRead && shown != nullptr && state >= 0 && state % 2 == 0 &&
            line < shown->lines.size()) {
            const std::vector<QString> pieces = shown->Pieces(line);
            if (ShowsUnedited(block, line, pieces)) {
                bytes += shown->Bytes(line);
                ending = shown->lines[line].endingLength == 0 ? lineEnding : shown->Ending(line);
                for (std::size_t i = 0; i < pieces.size(); ++i)
                    block = block.next();
                continue;
            }
        }
        bytes += BytesFromText(block.text(), written);
        ending = lineEnding;
        block = block.next();
    }
    return bytes;
}
