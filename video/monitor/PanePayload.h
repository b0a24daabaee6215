#pragma once
// What a pane hands over when the operator drags it: {"cmd":"swap","params":{"wnd":N}} and a
// line feed, N the source pane's index. Anything else dropped on a pane is refused.

#include <QByteArray>

QByteArray MakeSwapPayload(int sourceIndex);

// The source index of a payload of exactly that form (members "cmd" and "params" only, "cmd"
// "swap", "params" holding only an integer "wnd"); false for anything else.
bool ParseSwapPayload(const QByteArray& payload, int* sourceIndex);
