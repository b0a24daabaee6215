#include "ui/video/CVideoControlBar.h"

#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"

#include <QGridLayout>
#include <QPushButton>

namespace {

struct ButtonRow {
    int id;
    const char* text;
    int row;
    int column;
    int span;
    bool isSwitch; // on and off by turns
};

// The pad in its three-by-three places, then the named buttons below it.
constexpr ButtonRow kButtons[] = {
    {res::IDC_PTZ_UP_LEFT, "↖", 0, 0, 1, false},     {res::IDC_PTZ_UP, "↑", 0, 1, 1, false},
    {res::IDC_PTZ_UP_RIGHT, "↗", 0, 2, 1, false},    {res::IDC_PTZ_LEFT, "←", 1, 0, 1, false},
    {res::IDC_PTZ_CENTRE, "?", 1, 1, 1, false},      {res::IDC_PTZ_RIGHT, "→", 1, 2, 1, false},
    {res::IDC_PTZ_DOWN_LEFT, "↙", 2, 0, 1, false},   {res::IDC_PTZ_DOWN, "↓", 2, 1, 1, false},
    {res::IDC_PTZ_DOWN_RIGHT, "↘", 2, 2, 1, false},  {res::IDC_PTZ_WIPER, "雨刷", 3, 0, 3, true},
    {res::IDC_PTZ_LIGHT, "灯光", 4, 0, 3, true},      {res::IDC_PTZ_HEATER, "加热", 5, 0, 3, true},
    {res::IDC_PTZ_ZOOM_IN, "放大", 6, 0, 3, false},   {res::IDC_PTZ_ZOOM_OUT, "缩小", 7, 0, 3, false},
    {res::IDC_PTZ_FOCUS, "聚焦", 8, 0, 3, false},     {res::IDC_PTZ_DEFOCUS, "散焦", 9, 0, 3, false},
    {res::IDC_PTZ_IRIS_CLOSE, "光圈缩小", 10, 0, 3, false}, {res::IDC_PTZ_IRIS_OPEN, "光圈放大", 11, 0, 3, false},
};

constexpr int kPanelWidth = 110;
constexpr int kPadButton = 30;

} // namespace

CVideoControlBar::CVideoControlBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CVideoControlBar%1").arg(res::IDD_VIDEO_CONTROL));
    setFixedWidth(kPanelWidth);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setSpacing(3);
    for (const ButtonRow& row : kButtons) {
        auto* button = new QPushButton(U(row.text), this);
        button->setObjectName(QStringLiteral("Button%1").arg(row.id));
        button->setCheckable(row.isSwitch);
        button->setAutoDefault(false); // Enter in the video window steers no camera
        if (row.span == 1)
            button->setFixedSize(kPadButton, kPadButton);
        grid->addWidget(button, row.row, row.column, 1, row.span);
        const int id = row.id;
        connect(button, &QPushButton::clicked, this, [this, id] { Press(id); });
        buttons_.emplace_back(id, button);
    }
    grid->setRowStretch(12, 1);
    SetCameraPresent(false);
}

QPushButton* CVideoControlBar::Button(int id) const
{
    for (const auto& [buttonId, button] : buttons_) {
        if (buttonId == id)
            return button;
    }
    return nullptr;
}

std::vector<PtzCommand> CVideoControlBar::CommandsOf(int id) const
{
    const QPushButton* button = Button(id);
    // A switch has just been toggled when its press is handled: checked means switched on.
    const bool on = button && button->isChecked();
    switch (id) {
    case res::IDC_PTZ_UP_LEFT: return {PTZ_UP, PTZ_LEFT};
    case res::IDC_PTZ_UP: return {PTZ_UP};
    case res::IDC_PTZ_UP_RIGHT: return {PTZ_UP, PTZ_RIGHT};
    case res::IDC_PTZ_LEFT: return {PTZ_LEFT};
    case res::IDC_PTZ_RIGHT: return {PTZ_RIGHT};
    case res::IDC_PTZ_DOWN_LEFT: return {PTZ_DOWN, PTZ_LEFT};
    case res::IDC_PTZ_DOWN: return {PTZ_DOWN};
    case res::IDC_PTZ_DOWN_RIGHT: return {PTZ_DOWN, PTZ_RIGHT};
    case res::IDC_PTZ_WIPER: return {on ? PTZ_WIPER_ON : PTZ_WIPER_OFF};
    case res::IDC_PTZ_LIGHT: return {on ? PTZ_LIGHT_ON : PTZ_LIGHT_OFF};
    case res::IDC_PTZ_HEATER: return {on ? PTZ_HEATER_ON : PTZ_HEATER_OFF};
    case res::IDC_PTZ_ZOOM_IN: return {PTZ_ZOOM_IN};
    case res::IDC_PTZ_ZOOM_OUT: return {PTZ_ZOOM_OUT};
    case res::IDC_PTZ_FOCUS: return {PTZ_FOCUS_NEAR};
    case res::IDC_PTZ_DEFOCUS: return {PTZ_FOCUS_FAR};
    case res::IDC_PTZ_IRIS_CLOSE: return {PTZ_IRIS_CLOSE};
    case res::IDC_PTZ_IRIS_OPEN: return {PTZ_IRIS_OPEN};
    default: return {};
    }
}

void CVideoControlBar::SetCameraPresent(bool present)
{
    for (const auto& [id, button] : buttons_) {
        // The centre of the pad has no command of the platform: it stays disabled.
        button->setEnabled(present && !CommandsOf(id).empty());
    }
}

void CVideoControlBar::Press(int id)
{
    const std::vector<PtzCommand> commands = CommandsOf(id);
    if (sink_ && !commands.empty())
        sink_(commands);
}
