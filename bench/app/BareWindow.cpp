// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the start-up and idle figures: a bare Qt 6 window, an empty QWidget with a
// title, shown and left to the event loop. With --text it also shows one line of text, so
// that the floor includes what any window with a caption pays to find and load a font.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
        new QLabel(QStringLiteral("Bare Qt window"), &window);
    window.show();
    return application.exec();
}
