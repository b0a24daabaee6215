#include "rules/ui/CPopMessageDlg.h"

#include "rules/ui/DialogUnits.h"
#include "ui/base/ResourceIds.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTextEdit>

CPopMessageDlg::CPopMessageDlg(QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("Dialog%1").arg(res::IDD_POP_MESSAGE));
    setWindowTitle(QString::fromUtf8("信息"));
    setModal(false);
    setFixedSize(DluSize(152, 121));

    text_ = new QTextEdit(this);
    text_->setObjectName(QStringLiteral("RichEdit%1").arg(res::IDC_POP_TEXT));
    text_->setAcceptRichText(false);
    text_->setGeometry(DluRect(0, 0, 151, 98));

    placeName_ = new QCheckBox(QString::fromUtf8("获取位置描述"), this);
    placeName_->setObjectName(QStringLiteral("Check%1").arg(res::IDC_POP_PLACE_NAME));
    placeName_->setGeometry(DluRect(7, 105, 64, 10).adjusted(0, -2, 20, 2));
    placeName_->setChecked(true);

    auto* cancel = new QPushButton(QString::fromUtf8("取消"), this);
    cancel->setObjectName(QStringLiteral("Button%1").arg(res::IDCANCEL));
    cancel->setGeometry(DluRect(99, 102, 50, 14));
    connect(cancel, &QPushButton::clicked, this, &QDialog::hide);

    if (mainWindow) {
        const QRect frame = mainWindow->frameGeometry();
        move(frame.x() + frame.width() - width(), frame.y());
    }
}

void CPopMessageDlg::SetText(const QString& text)
{
    // The details are plain text; a name from the server is never rendered as markup.
    text_->setPlainText(text);
}

int CPopMessageDlg::ShowDetails(const QString& text)
{
    SetText(text);
    show();
    raise();
    return ++showing_;
}

bool CPopMessageDlg::AppendPlaceName(int showing, const QString& name)
{
    if (showing != showing_ || name.isEmpty())
        return false;
    SetText(Text() + name);
    return true;
}

QString CPopMessageDlg::Text() const
{
    return text_->toPlainText();
}

bool CPopMessageDlg::IsPlaceNameWanted() const
{
    return placeName_->isChecked();
}
