#pragma once
// A tool bar item that shows a plain text and never looks disabled, also when its command has
// no handler.

#include <QString>
#include <QWidgetAction>

class CToolbarLabel : public QWidgetAction {
    Q_OBJECT
public:
    // Made by class name (QMetaObject::newInstance): command 0, no text.
    Q_INVOKABLE explicit CToolbarLabel(QObject* parent = nullptr);
    CToolbarLabel(int commandId, const QString& text, QObject* parent = nullptr);

    int CommandId() const { return commandId_; }
    QString Text() const { return text_; }
    // Changes the text and repaints every bar that shows the label.
    void SetText(const QString& text);

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    int commandId_ = 0;
    QString text_;
};
