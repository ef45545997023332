// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

#include <string>

// The control of type Control that a window names `name`; a missing one fails the test (and
// gives nullptr).
template <class Control> Control* FindControl(const QObject* window, const QString& name) {
    auto* control = window->findChild<Control*>(name);
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
}

template <class Control> Control* FindControl(const QObject* window, const std::string& name) {
    return FindControl<Control>(window, QString::fromStdString(name));
}

template <class Control> Control* FindControl(const QObject* window, const char* name) {
    return FindControl<Control>(window, QString::fromUtf8(name));
}
