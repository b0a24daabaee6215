#pragma once
// The main window's status bar: the command prompts in pane 0, a welcome text scrolling through
// pane 1, the failed push-link login in pane 2, the target counts in pane 3 and two fixed texts.

#include "ui/base/WindowPost.h"

#include <QLabel>
#include <QStatusBar>
#include <QString>
#include <QTimer>
#include <QVector>

class CBCGPStatusBarEx : public QStatusBar {
    Q_OBJECT
public:
    explicit CBCGPStatusBarEx(QWidget* parent = nullptr);
    ~CBCGPStatusBarEx() override;

    // Makes `count` panes: pane 0 stretches and shows the prompts, the others have fixed widths.
    bool SetIndicators(int count);
    int PaneCount() const { return static_cast<int>(panes_.size()); }
    void SetPaneWidth(int pane, int width);
    int PaneWidth(int pane) const;
    void SetPaneText(int pane, const QString& text);
    QString PaneText(int pane) const;

    // Sets the marquee from any thread: the text is shown once the bar handles the post
    // (scrolling = false keeps pane 1 empty). False when the bar is gone.
    bool PostMarquee(const QString& text, bool scrolling);
    // Posts the welcome text, scrolling.
    bool ShowWelcome();

    // One step of the marquee (the bar's own 350 ms timer).
    void OnMarqueeTick();
    // The handler of a posted marquee text.
    void OnSetMarquee(const QString& text, bool scrolling);

    const QString& MarqueeText() const { return marqueeText_; }
    const QString& RunningText() const { return runningText_; }
    bool IsScrolling() const { return scrolling_; }
    QTimer& MarqueeTimer() { return marqueeTimer_; }

private:
    QString LeadIn() const;

    QString marqueeText_;
    QString runningText_;
    bool scrolling_ = false;

    QVector<QLabel*> panes_;
    QVector<int> widths_;
    QTimer marqueeTimer_;
    WindowPostHandle post_;
};
