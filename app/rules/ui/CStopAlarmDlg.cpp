#include "rules/ui/CStopAlarmDlg.h"

#include "util/TextHelpers.h"
#include "rules/StopAlarmConfig.h"
#include "rules/StopAlarmTimeText.h"
#include "rules/ui/RuleList.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kDialogId = 252;

QLineEdit* Edit(int id, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("Edit%1").arg(id));
    return edit;
}

QCheckBox* Check(int id, const char* text, QWidget* parent)
{
    auto* box = new QCheckBox(U(text), parent);
    box->setObjectName(QStringLiteral("Check%1").arg(id));
    return box;
}

QPushButton* Button(int id, const char* text, QWidget* parent)
{
    auto* button = new QPushButton(U(text), parent);
    button->setObjectName(QStringLiteral("Button%1").arg(id));
    button->setAutoDefault(false);
    return button;
}

// Signed, as atoi reads it: text that is no number reads 0.
int ReadInt(const QLineEdit* edit)
{
    return AtoiValue(QStringToAnsi(edit->text()));
}

std::int64_t ReadTime(const QString& text)
{
    return ParseStopAlarmTime(QStringToAnsi(text));
}

} // namespace

CStopAlarmDlg::CStopAlarmDlg(StopAlarmConfig& config, QWidget* parent) : QDialog(parent), config_(config)
{
    setObjectName(QStringLiteral("Dialog%1").arg(kDialogId));
    setWindowTitle(U("停车报警设置"));
    defEnabled_ = Check(1162, "其他地点停车时间(秒):", this);
    defTimeout_ = Edit(1187, this);
    poiEnabled_ = Check(1188, "兴趣点附近停车时间(秒):", this);
    poiTimeout_ = Edit(1108, this);
    poiDistance_ = Edit(1109, this);
    spans_ = new RuleList(1189, this);
    spans_->setSelectionMode(QAbstractItemView::SingleSelection);
    spans_->AddColumn(U("开始时间"), 100);
    spans_->AddColumn(U("结束时间"), 100);
    start_ = Edit(1192, this);
    start_->setText(QStringLiteral("00:00:00"));
    end_ = Edit(1110, this);
    end_->setText(QStringLiteral("23:59:59"));
    QPushButton* add = Button(1190, "添加", this);
    QPushButton* remove = Button(1191, "删除", this);
    auto* save = new QPushButton(U("保存"), this);
    save->setObjectName(QStringLiteral("Button%1").arg(IDOK));
    save->setDefault(true);
    auto* cancel = Button(IDCANCEL, "取消", this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(defEnabled_, 0, 0);
    grid->addWidget(defTimeout_, 0, 1);
    grid->addWidget(poiEnabled_, 1, 0);
    grid->addWidget(poiTimeout_, 1, 1);
    grid->addWidget(new QLabel(U("误差范围(米):"), this), 2, 0);
    grid->addWidget(poiDistance_, 2, 1);
    grid->addWidget(spans_, 3, 0, 1, 4);
    grid->addWidget(new QLabel(U("开始时间:"), this), 4, 0);
    grid->addWidget(start_, 4, 1);
    grid->addWidget(add, 4, 2);
    grid->addWidget(new QLabel(U("结束时间:"), this), 5, 0);
    grid->addWidget(end_, 5, 1);
    grid->addWidget(remove, 5, 2);
    grid->addWidget(save, 6, 2);
    grid->addWidget(cancel, 6, 3);
    connect(add, &QPushButton::clicked, this, &CStopAlarmDlg::OnAddSpan);
    connect(remove, &QPushButton::clicked, this, &CStopAlarmDlg::OnDeleteSpan);
    connect(save, &QPushButton::clicked, this, &CStopAlarmDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CStopAlarmDlg::reject);

    StopAlarmSettings settings;
    config_.Get(settings);
    defEnabled_->setChecked(settings.DefEnabled);
    poiEnabled_->setChecked(settings.PoiEnabled);
    defTimeout_->setText(QString::number(settings.DefTimeout));
    poiTimeout_->setText(QString::number(settings.PoiTimeout));
    poiDistance_->setText(QString::number(settings.PoiDistance));
    for (const TimeSpan& span : settings.TimeSpans)
        spans_->AddRow({QString::fromStdString(FormatStopAlarmTime(span.begin)),
                        QString::fromStdString(FormatStopAlarmTime(span.end))});
}

void CStopAlarmDlg::OnAddSpan()
{
    if (ReadTime(start_->text()) < 0) {
        ShowMessage(U("开始时间格式不符."), MB_OK);
        return;
    }
    if (ReadTime(end_->text()) < 0) {
        ShowMessage(U("结束时间格式不符."), MB_OK);
        return;
    }
    spans_->AddRow({start_->text(), end_->text()});
}

void CStopAlarmDlg::OnDeleteSpan()
{
    const int row = spans_->FirstSelected();
    if (row < 0) {
        ShowMessage(U("请选择一条记录."), MB_OK);
        return;
    }
    spans_->removeRow(row);
}

void CStopAlarmDlg::accept()
{
    StopAlarmSettings previous;
    config_.Get(previous);
    StopAlarmSettings settings;
    settings.DefEnabled = defEnabled_->isChecked();
    settings.PoiEnabled = poiEnabled_->isChecked();
    settings.DefTimeout = ReadInt(defTimeout_);
    settings.PoiTimeout = ReadInt(poiTimeout_);
    settings.PoiDistance = ReadInt(poiDistance_);
    for (int row = 0; row < spans_->rowCount(); ++row)
        settings.TimeSpans.push_back(TimeSpan{ReadTime(spans_->Text(row, 0)), ReadTime(spans_->Text(row, 1))});
    config_.Set(settings);
    if (!config_.Save()) {
        // The file was not replaced: the check goes on with what the file still says.
        config_.Set(previous);
        ShowMessageId(MB_OK | MB_ICONSTOP, 217);
        return;
    }
    config_.Load();
    QDialog::accept();
}
