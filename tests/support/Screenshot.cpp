// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/Screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace {

// The high-resolution setting the tests run on, so that the pictures of each sit side by
// side: "@scale2", "@dpi144", or nothing at the ordinary size.
QString SettingSuffix() {
    QString suffix;
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR");
    if (!scale.isEmpty() && scale != QLatin1String("1"))
        suffix += QStringLiteral("@scale") + scale;
    const QString dpi = qEnvironmentVariable("QT_FONT_DPI");
    if (!dpi.isEmpty() && dpi != QLatin1String("96"))
        suffix += QStringLiteral("@dpi") + dpi;
    return suffix;
}

} // namespace

void SaveScreenshot(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("TELLOMAT_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().save(QDir(folder).filePath(name + SettingSuffix() + ".png"));
}
