#pragma once
// The pictures of every tool bar button of the program, one per command, shared by all bars.

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QVector>

// A bitmap of the program's resources with its white made transparent; null when it is missing.
QImage LoadMaskedBitmap(int bitmap);

class ToolbarImages {
public:
    // The shared set, made empty on first use.
    static ToolbarImages& Instance();
    // True once the shared set exists.
    static bool Exists();
    // Deletes the shared set (at program exit, after the main window is gone).
    static void Release();

    // Loads the pictures in their fixed order; white is transparent. Loading twice changes nothing.
    void Load();
    bool IsLoaded() const { return loaded_; }

    // The image index of a command, -1 when it has none.
    int GetImageIndex(int commandId) const;
    QIcon Icon(int imageIndex) const;
    QImage Image(int imageIndex) const;
    int Count() const { return static_cast<int>(images_.size()); }

private:
    ToolbarImages() = default;

    QVector<QImage> images_;
    QHash<int, int> indexByCommand_;
    bool loaded_ = false;
};
