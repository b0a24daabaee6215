#include "ui/CToolbarLabel.h"

#include "ui/CommandTarget.h"

#include <QPainter>
#include <QWidget>

namespace {

// Paints the text in the active colours whatever the enabled state.
class LabelWidget : public QWidget {
public:
    LabelWidget(const QString& text, QWidget* parent) : QWidget(parent), text_(text)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    }

    void SetText(const QString& text)
    {
        text_ = text;
        updateGeometry();
        update();
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        return QSize(metrics.horizontalAdvance(text_) + 8, metrics.height() + 6);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Active, QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    QString text_;
};

} // namespace

CToolbarLabel::CToolbarLabel(QObject* parent) : CToolbarLabel(0, QString(), parent) {}

CToolbarLabel::CToolbarLabel(int commandId, const QString& text, QObject* parent)
    : QWidgetAction(parent), commandId_(commandId), text_(text)
{
    SetCommandId(this, commandId);
    setText(text);
}

QWidget* CToolbarLabel::createWidget(QWidget* parent)
{
    return new LabelWidget(text_, parent);
}

void CToolbarLabel::SetText(const QString& text)
{
    text_ = text;
    setText(text);
    for (QWidget* widget : createdWidgets()) {
        if (auto* label = dynamic_cast<LabelWidget*>(widget))
            label->SetText(text);
    }
}
