#include "dictionary/DictionaryLines.h"

#include "platform/ProfileLines.h"
#include "platform/TextBytes.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>
#include <vector>

namespace {

// A line of the file as it was read, and the texts of the box's lines it was shown as
// (several when the box broke it).
struct FileLine {
    std::string bytes;
    std::string ending; // "\n", "\r\n", "\r", or empty for a last line without one
    std::vector<QString> shownAs;
};

// Kept with each line of the box: which file line it shows, and which piece of it.
class LinePiece : public QTextBlockUserData {
  public:
    LinePiece(std::shared_ptr<const FileLine> line, std::size_t index)
        : line(std::move(line)), index(index) {}
    std::shared_ptr<const FileLine> line;
    std::size_t index;
};

const LinePiece* PieceOf(const QTextBlock& block) {
    return static_cast<const LinePiece*>(block.userData());
}

// Whether the box's lines from `block` on are the unedited pieces of one file line, in order.
bool ShowsUnedited(QTextBlock block, const FileLine& line) {
    for (std::size_t index = 0; index < line.shownAs.size(); ++index, block = block.next()) {
        const LinePiece* piece = block.isValid() ? PieceOf(block) : nullptr;
        if (piece == nullptr || piece->line.get() != &line || piece->index != index ||
            block.text() != line.shownAs[index])
            return false;
    }
    return true;
}

} // namespace

void ShowDictionaryLines(QPlainTextEdit& box, const std::string& bytes, TextEncoding encoding) {
    std::vector<std::shared_ptr<FileLine>> lines;
    std::vector<QString> texts;
    QString shown;
    for (const ProfileLine& line : SplitProfileLines(bytes)) {
        auto fileLine = std::make_shared<FileLine>();
        fileLine->bytes = std::string(line.text);
        fileLine->ending = std::string(line.ending);
        texts.push_back(TextFromBytes(fileLine->bytes, encoding));
        shown += texts.back();
        if (!line.ending.empty())
            shown += QLatin1Char('\n');
        lines.push_back(std::move(fileLine));
    }
    box.setPlainText(shown);

    // Each file line took one or more of the box's lines: those whose texts, with the one
    // character the box broke at between them, make up the line's text. Should the box have
    // done otherwise, the lines from there on go back from their text.
    QTextBlock block = box.document()->firstBlock();
    for (std::size_t i = 0; i < lines.size() && block.isValid(); ++i) {
        const QString& text = texts[i];
        std::vector<QTextBlock> pieces;
        qsizetype at = 0;
        for (;;) {
            const QString piece = block.text();
            if (QStringView(text).mid(at, piece.size()) != piece)
                return;
            lines[i]->shownAs.push_back(piece);
            pieces.push_back(block);
            at += piece.size();
            block = block.next();
            if (at >= text.size())
                break;
            if (!block.isValid())
                return;
            ++at;
        }
        for (std::size_t index = 0; index < pieces.size(); ++index)
            pieces[index].setUserData(new LinePiece(lines[i], index));
    }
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

    std::string bytes;
    // What ends the line before: an unedited line keeps its own ending, so that a file of
    // mixed endings changes only where it was edited.
    std::string_view ending = lineEnding;
    for (QTextBlock block = document->firstBlock(); block.isValid();) {
        if (block != document->firstBlock())
            bytes += ending;
        const LinePiece* piece = PieceOf(block);
        if (keepRead && piece != nullptr && piece->index == 0 &&
            ShowsUnedited(block, *piece->line)) {
            bytes += piece->line->bytes;
            ending = piece->line->ending.empty() ? lineEnding : piece->line->ending;
            for (std::size_t i = 0; i < piece->line->shownAs.size(); ++i)
                block = block.next();
        } else {
            bytes += BytesFromText(block.text(), written);
            ending = lineEnding;
            block = block.next();
        }
    }
    return bytes;
}
