#pragma once
// The pop-ups are laid out in dialog units of an 8-point dialog font: a horizontal unit is a
// quarter, a vertical unit an eighth of the font's average character cell (6 x 13 pixels).

#include <QRect>

inline QRect DluRect(int x, int y, int width, int height)
{
    return QRect(x * 6 / 4, y * 13 / 8, width * 6 / 4, height * 13 / 8);
}

inline QSize DluSize(int width, int height)
{
    return QSize(width * 6 / 4, height * 13 / 8);
}
