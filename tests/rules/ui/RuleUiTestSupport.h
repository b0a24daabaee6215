#pragma once
// The rule windows under test: the messages they show, caught by the message-box hook, and
// their controls found by their ids.

#include "ui/GuiTestSupport.h"

#include "rules/ui/ModalRun.h"
#include "ui/base/MessageBox.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QTimeEdit>
#include <gtest/gtest.h>

#include <string>
#include <vector>

class RuleUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApp();
        SetMessageBoxHook([this](const QString&, const QString& text, int style) {
            messages.push_back(text);
            styles.push_back(style);
            return answer;
        });
    }
    void TearDown() override
    {
        SetMessageBoxHook(nullptr);
        SetModalHook(nullptr);
    }

    template <typename Control>
    static Control* Find(QWidget& window, const QString& name)
    {
        auto* control = window.findChild<Control*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    static void Click(QWidget& window, int id) { Find<QAbstractButton>(window, QStringLiteral("Button%1").arg(id))->click(); }
    static void Type(QWidget& window, int id, const QString& text)
    {
        Find<QLineEdit>(window, QStringLiteral("Edit%1").arg(id))->setText(text);
    }
    static void SetTime(QWidget& window, int id, const QTime& time)
    {
        Find<QTimeEdit>(window, QStringLiteral("Time%1").arg(id))->setTime(time);
    }
    QString LastMessage() const { return messages.empty() ? QString() : messages.back(); }

    std::vector<QString> messages;
    std::vector<int> styles;
    int answer = IDYES;
};
