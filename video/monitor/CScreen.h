#pragma once
// The surface of a pane: the player's pictures once they come, until then a dark grey field with
// the pane's text (the buffering text) centred on it. Mouse actions go on to the pane.

#include "video/VideoFrameWidget.h"

#include <QFont>
#include <QString>

class CScreen : public VideoFrameWidget {
    Q_OBJECT
public:
    explicit CScreen(QWidget* parent = nullptr);

    void SetText(const QString& text);
    const QString& Text() const { return text_; }
    // The font of the surface's text and of the pane's speed text.
    const QFont& TextFont() const { return font_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QFont font_;
};
