#pragma once
// The online report's bar: "导出" at the left and "统计" next to it. The buttons call the view
// through the callbacks it sets; an unset callback is not called.

#include <QWidget>
#include <functional>

class QPushButton;

class CReportOnlineFilterDlg : public QWidget {
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    explicit CReportOnlineFilterDlg(QWidget* parent = nullptr);

    void SetQueryCallback(Callback callback) { query_ = std::move(callback); }
    void SetExportCallback(Callback callback) { export_ = std::move(callback); }
    // While a query runs, neither button does anything.
    void SetBusy(bool busy);

    QPushButton* QueryButton() const { return queryButton_; }
    QPushButton* ExportButton() const { return exportButton_; }

private:
    QPushButton* queryButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    Callback query_;
    Callback export_;
};
