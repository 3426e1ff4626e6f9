#pragma once

#include "platform/Dialog.h"
#include "ui/DialogTemplate.h"

#include <QDialog>
#include <QHash>

// A modeless dialog built from a template, whose events reach a dialog procedure
// as messages: controls are found by their ids (also their object names).
class TemplateDialog : public QDialog, public DialogWindow {
public:
    TemplateDialog(const DialogTemplate& resource, DialogProc procedure, QWidget* owner);

    std::string controlText(int id) override;
    void setControlText(int id, const std::string& text) override;
    bool isChecked(int id) override;
    void setChecked(int id, bool checked) override;
    void addComboItem(int id, const std::string& text, int data) override;
    void selectComboItem(int id, int index) override;
    void end() override;
    // Ended by its procedure: hidden, and destroyed soon.
    bool hasEnded() const { return ended; }

    // Creates the dialog, sends it the initialisation message and shows it.
    static TemplateDialog* open(const DialogTemplate& resource, DialogProc procedure,
                                QWidget* owner);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void build(const DialogTemplate& resource);
    void send(std::uint32_t id, std::uintptr_t wParam = 0);
    QWidget* control(int id) const { return controls.value(id); }

    DialogProc procedure;
    QHash<int, QWidget*> controls;
    int defaultButton = dialogCommand::Ok;
    bool ended = false;
};
