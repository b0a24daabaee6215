#pragma once
// Shows one picture stretched over the whole control (the login banner).

#include <QPixmap>
#include <QString>
#include <QWidget>

class CPictureBox : public QWidget {
    Q_OBJECT
public:
    explicit CPictureBox(QWidget* parent = nullptr);

    // Loads the picture file scaled to the control's size; when the file cannot be read, the
    // built-in banner is shown instead.
    void SetPicture(const QString& path);
    const QPixmap& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};
