// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/TempFolder.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// The environment a script runs the program in: this one's, without a display.
inline QProcessEnvironment ScriptEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    return environment;
}

// The program started as a script starts it: no display, the data folder given. `runAs` is a
// command that runs it (setpriv and its options); `errorFile` a file standard error goes to
// (a terminal device) instead of a pipe.
inline std::unique_ptr<QProcess> StartTellomat(const TempFolder& data, QStringList arguments,
                                               const QStringList& runAs = {},
                                               const QByteArray& input = {},
                                               const QString& errorFile = {}) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(ScriptEnvironment());
    if (!errorFile.isEmpty())
        process->setStandardErrorFile(errorFile, QIODevice::Append);
    arguments.prepend(QString::fromStdString(data.Path().string()));
    arguments.prepend("--data-dir");
    if (runAs.isEmpty()) {
        process->start(QStringLiteral(TELLOMAT_EXECUTABLE), arguments);
    } else {
        arguments.prepend(QStringLiteral(TELLOMAT_EXECUTABLE));
        process->start(runAs.front(), runAs.mid(1) + arguments);
    }
    process->write(input);
    process->closeWriteChannel();
    return process;
}

struct Finished {
    int exitCode;
    QByteArray out;
    QString err;
};

inline Finished WaitForEnd(QProcess& process) {
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

inline Finished Tellomat(const TempFolder& data, const QStringList& arguments,
                         const QStringList& runAs = {}) {
    return WaitForEnd(*StartTellomat(data, arguments, runAs));
}
