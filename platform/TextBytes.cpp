/*
 * Converts bytes to text and back; the one-argument TextFromBytes does not report the encoding it
 * found, so a caller needing it calls DetectEncoding.
 */
#include "platform/TextBytes.h"

#include <QStringDecoder>

TextEncoding DetectEncoding(const std::string& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works only when its result becomes a QString, so hasError must come after.
    const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return decoder.hasError() ? TextEncoding::Latin1 : TextEncoding::Utf8;
}

QString TextFromBytes(const std::string& bytes, TextEncoding encoding) {
    if (encoding == TextEncoding::Latin1)
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

QString TextFromBytes(const std::string& bytes) {
    return TextFromBytes(bytes, DetectEncoding(bytes));
}

std::string BytesFromText(const QString& text, TextEncoding encoding) {
    if (encoding == TextEncoding::Latin1) {
        bool fits = true;
        // With U+20AC in the text, U+00E9 goes out as C3 A9 instead of E9.
        for (QChar c : text)
            if (c.unicode() > 0xFF) {
                fits = false;
                break;
            }
        if (fits)
            return text.toLatin1().toStdString();
    }
    return text.toUtf8().toStdString();
}
