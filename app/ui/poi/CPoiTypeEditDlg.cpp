#include "ui/poi/CPoiTypeEditDlg.h"

#include "ui/base/FileOpenDialog.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/model/IconFileCheck.h"
#include "util/TextHelpers.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

constexpr int kNameId = 1138;
constexpr int kIconId = 1140;
constexpr int kBrowseId = 1139;
constexpr int kTextColorId = 1186;
constexpr int kBackColorId = 1187;
constexpr int kAddId = 1131;
constexpr int kModifyId = 1133;
constexpr int kDeleteId = 1132;

QColor ToQColor(std::uint32_t color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

} // namespace

CColorButton::CColorButton(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(ToQColor(color_), this);
        if (chosen.isValid())
            SetColor(StoredColor(chosen.red(), chosen.green(), chosen.blue()));
    });
    SetColor(0);
}

void CColorButton::SetColor(std::uint32_t color)
{
    color_ = color;
    QPixmap swatch(40, 12);
    swatch.fill(ToQColor(color));
    setIcon(QIcon(swatch));
    setIconSize(swatch.size());
}

CPoiTypeEditDlg::CPoiTypeEditDlg(std::string mapFolder, QWidget* parent)
    : QWidget(parent), mapFolder_(std::move(mapFolder))
{
    setObjectName(QStringLiteral("CPoiTypeEditDlg%1").arg(res::IDD_POI_TYPE_EDIT));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(new QLabel(U("名称:"), this), 0, 0);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("Edit%1").arg(kNameId));
    grid->addWidget(name_, 0, 1, 1, 2);
    grid->addWidget(new QLabel(U("图标:"), this), 1, 0);
    icon_ = new QLineEdit(this);
    icon_->setObjectName(QStringLiteral("Edit%1").arg(kIconId));
    grid->addWidget(icon_, 1, 1);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("Button%1").arg(kBrowseId));
    browse->setFixedWidth(32);
    grid->addWidget(browse, 1, 2);
    grid->addWidget(new QLabel(U("文本颜色:"), this), 2, 0);
    textColor_ = new CColorButton(this);
    textColor_->setObjectName(QStringLiteral("Color%1").arg(kTextColorId));
    grid->addWidget(textColor_, 2, 1, 1, 2);
    grid->addWidget(new QLabel(U("背景颜色:"), this), 3, 0);
    backColor_ = new CColorButton(this);
    backColor_->setObjectName(QStringLiteral("Color%1").arg(kBackColorId));
    grid->addWidget(backColor_, 3, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (auto [id, text] : {std::pair{kAddId, "增加"}, std::pair{kModifyId, "修改"}, std::pair{kDeleteId, "删除"}}) {
        auto* button = new QPushButton(U(text), this);
        button->setObjectName(QStringLiteral("Button%1").arg(id));
        buttons->addWidget(button);
    }
    grid->addLayout(buttons, 4, 0, 1, 3);
    backColor_->SetColor(StoredColor(255, 150, 255));
    textColor_->SetColor(StoredColor(255, 255, 255));

    connect(browse, &QPushButton::clicked, this, [this] { BrowseIcon(); });
    connect(Button(kAddId), &QPushButton::clicked, this, [this] {
        if (handlers_.add)
            handlers_.add();
    });
    connect(Button(kModifyId), &QPushButton::clicked, this, [this] {
        if (handlers_.modify)
            handlers_.modify();
    });
    connect(Button(kDeleteId), &QPushButton::clicked, this, [this] {
        if (handlers_.remove)
            handlers_.remove();
    });
}

QPushButton* CPoiTypeEditDlg::Button(int id) const
{
    return findChild<QPushButton*>(QStringLiteral("Button%1").arg(id));
}

void CPoiTypeEditDlg::BrowseIcon()
{
    const QString folder = AnsiToQString(mapFolder_);
    const QString chosen = AskForOpenFile(this, folder, QStringLiteral("GIF (*.gif);;PNG (*.png)"));
    if (chosen.isEmpty())
        return;
    std::string fileName;
    if (!IconFileInMapFolder(AnsiToUtf8(mapFolder_), chosen.toStdString(), fileName)) {
        ShowMessage(U("兴趣点图标必须在 %1 目录内.").arg(folder), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    icon_->setText(QString::fromStdString(fileName));
}
