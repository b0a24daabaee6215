#pragma once
// The form above the list of point-of-interest types: the name, the icon file (of the program's
// map folder) and the text and background colours of one type, with the buttons that add, change
// and delete it. Like the point form it stores nothing itself.

#include <QPushButton>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

class QLineEdit;

// A push button that shows a colour and lets the operator choose another. Colours are held as the
// stored form: red in the low byte, then green, then blue.
class CColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit CColorButton(QWidget* parent = nullptr);
    void SetColor(std::uint32_t color);
    std::uint32_t Color() const { return color_; }

private:
    std::uint32_t color_ = 0;
};

class CPoiTypeEditDlg : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 150;

    struct Handlers {
        std::function<void()> add;
        std::function<void()> modify;
        std::function<void()> remove;
    };

    // `mapFolder`: the program's map folder, narrow, with its trailing separator.
    explicit CPoiTypeEditDlg(std::string mapFolder, QWidget* parent = nullptr);
    void SetHandlers(Handlers handlers) { handlers_ = std::move(handlers); }

    // Button "...": the picked file's bare name into the icon field; a file outside the map
    // folder is refused with a warning and the field keeps its text.
    void BrowseIcon();

    QLineEdit* NameEdit() const { return name_; }
    QLineEdit* IconEdit() const { return icon_; }
    CColorButton* TextColorButton() const { return textColor_; }
    CColorButton* BackColorButton() const { return backColor_; }
    QPushButton* Button(int id) const;

private:
    std::string mapFolder_;
    Handlers handlers_;
    QLineEdit* name_ = nullptr;
    QLineEdit* icon_ = nullptr;
    CColorButton* textColor_ = nullptr;
    CColorButton* backColor_ = nullptr;
};

// The stored colour form of red, green and blue.
constexpr std::uint32_t StoredColor(int red, int green, int blue)
{
    return static_cast<std::uint32_t>(red) | (static_cast<std::uint32_t>(green) << 8) |
           (static_cast<std::uint32_t>(blue) << 16);
}
