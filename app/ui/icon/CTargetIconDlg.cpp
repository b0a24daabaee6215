#include "ui/icon/CTargetIconDlg.h"

#include "storage/icon/IconRegistry.h"
#include "ui/base/FileOpenDialog.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/base/StringTable.h"
#include "ui/model/IconFileCheck.h"
#include "util/TextHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const std::array<CTargetIconDlg::Row, 8> CTargetIconDlg::kRows = {{
    {1, 1167, 1163},
    {2, 1112, 1168},
    {9, 1108, 1164},
    {10, 1113, 1169},
    {5, 1109, 1165},
    {6, 1114, 1170},
    {13, 1110, 1166},
    {14, 1115, 1171},
}};

namespace {

constexpr int kDialogId = res::IDD_TARGET_ICON;
constexpr int kClearId = 1172;
const char* const kGroupTitles[] = {"正常状态", "报警状态", "失联状态", "失联报警状态"};

} // namespace

CTargetIconDlg::CTargetIconDlg(std::string id, int kind, std::string groupId, IconRegistry& registry,
                               std::string mapFolder, QWidget* parent)
    : QDialog(parent), id_(std::move(id)), kind_(kind), groupId_(std::move(groupId)), registry_(registry),
      mapFolder_(std::move(mapFolder))
{
    setObjectName(QStringLiteral("CTargetIconDlg%1").arg(kDialogId));
    setWindowTitle(U("图标"));
    auto* layout = new QVBoxLayout(this);
    for (int group = 0; group < 4; ++group) {
        auto* box = new QGroupBox(U(kGroupTitles[group]), this);
        auto* grid = new QGridLayout(box);
        for (int row = 0; row < 2; ++row) {
            const int index = group * 2 + row;
            const Row& r = kRows[index];
            grid->addWidget(new QLabel(row == 0 ? U("行驶:") : U("停止:"), box), row, 0);
            auto* edit = new QLineEdit(box);
            edit->setObjectName(QStringLiteral("Edit%1").arg(r.editId));
            edit->setMinimumWidth(220);
            edits_[index] = edit;
            grid->addWidget(edit, row, 1);
            auto* browse = new QPushButton(QStringLiteral("..."), box);
            browse->setObjectName(QStringLiteral("Button%1").arg(r.browseId));
            browse->setFixedWidth(32);
            grid->addWidget(browse, row, 2);
            connect(browse, &QPushButton::clicked, this, [this, edit] {
                const QString picked = BrowseIcon();
                if (!picked.isEmpty())
                    edit->setText(picked);
            });
        }
        layout->addWidget(box);
    }
    auto* clearRow = new QHBoxLayout;
    clear_ = new QPushButton(U("清除"), this);
    clear_->setObjectName(QStringLiteral("Button%1").arg(kClearId));
    clearRow->addWidget(clear_);
    clearRow->addWidget(new QLabel(U("清除图标后,该目标或组将使用上级组中设置的图标."), this), 1);
    layout->addLayout(clearRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    save_ = new QPushButton(U("保存"), this);
    save_->setObjectName(QStringLiteral("Button1"));
    save_->setDefault(true);
    auto* cancel = new QPushButton(U("取消"), this);
    cancel->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(save_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(save_, &QPushButton::clicked, this, [this] {
        if (SaveIcons())
            accept();
    });
    connect(clear_, &QPushButton::clicked, this, [this] {
        if (ClearIcons())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    clear_->setEnabled(kind_ != kGlobal);
    Fill();
}

QLineEdit* CTargetIconDlg::Edit(int state) const
{
    for (std::size_t i = 0; i < kRows.size(); ++i)
        if (kRows[i].state == state)
            return edits_[i];
    return nullptr;
}

void CTargetIconDlg::Fill()
{
    IconSet set;
    if (kind_ == kTarget)
        registry_.ResolveTargetIcons(id_, groupId_, set);
    else if (kind_ == kGroup)
        registry_.ResolveGroupIcons(id_, set);
    else
        set = registry_.GlobalIcons();
    for (std::size_t i = 0; i < kRows.size(); ++i)
        edits_[i]->setText(AnsiToQString(set.IconForState(kRows[i].state)));
}

QString CTargetIconDlg::BrowseIcon()
{
    const QString folder = AnsiToQString(mapFolder_);
    const QString chosen = AskForOpenFile(this, folder, QStringLiteral("GIF (*.gif);;PNG (*.png)"));
    if (chosen.isEmpty())
        return QString();
    std::string fileName;
    if (!IconFileInMapFolder(AnsiToUtf8(mapFolder_), chosen.toStdString(), fileName)) {
        ShowMessage(U("图标必须在 %1 目录内.").arg(folder), MB_OK | MB_ICONEXCLAMATION);
        return QString();
    }
    return QStringLiteral("\\") + QString::fromStdString(fileName);
}

bool CTargetIconDlg::SaveIcons()
{
    IconSet set;
    set.id = kind_ == kGlobal ? GlobalIconSetId() : id_;
    for (std::size_t i = 0; i < kRows.size(); ++i)
        set.icons[kRows[i].state] = QStringToAnsi(edits_[i]->text());
    if (kind_ == kTarget)
        registry_.SetTargetIcons(set);
    else if (kind_ == kGroup)
        registry_.SetGroupIcons(set);
    else
        registry_.SetGlobalIcons(set);
    if (!registry_.Save()) {
        ShowMessageId(MB_OK | MB_ICONSTOP, res::IDS_SAVE_DB_FAILED);
        return false;
    }
    return true;
}

bool CTargetIconDlg::ClearIcons()
{
    bool removed = true;
    if (kind_ == kTarget)
        removed = registry_.RemoveTargetIcons(id_);
    else if (kind_ == kGroup)
        removed = registry_.RemoveGroupIcons(id_);
    if (!removed) {
        ShowMessageId(MB_OK | MB_ICONSTOP, res::IDS_SAVE_DB_FAILED);
        return false;
    }
    return true;
}
