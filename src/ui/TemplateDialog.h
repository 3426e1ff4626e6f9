#pragma once

#include "platform/Dialog.h"
#include "shell/AppPaths.h"
#include "ui/DialogTemplate.h"

#include <QDialog>
#include <QHash>

// A modeless dialog built from a template, whose events reach its behaviour:
// controls are found by their ids (also their object names).
class TemplateDialog : public QDialog, public DialogWindow {
public:
    TemplateDialog(const DialogTemplate& resource, DialogBehaviour behaviour, QWidget* owner,
                   const AppPaths& paths);

    std::string controlText(int id) override;
    void setControlText(int id, const std::string& text) override;
    bool isChecked(int id) override;
    void setChecked(int id, bool checked) override;
    void addComboItem(int id, const std::string& text, int data) override;
    void selectComboItem(int id, int index) override;
    void end() override;
    // Ended by its behaviour: hidden, and destroyed soon.
    bool hasEnded() const { return ended; }

    // Creates the dialog, lets its behaviour fill it and shows it.
    static TemplateDialog* open(const DialogTemplate& resource, DialogBehaviour behaviour,
                                QWidget* owner, const AppPaths& paths);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Pictures come from the program's artwork.
    void build(const DialogTemplate& resource, const AppPaths& paths);
    void command(int control);
    QWidget* control(int id) const { return controls.value(id); }

    DialogBehaviour behaviour;
    QHash<int, QWidget*> controls;
    int defaultButton = dialogCommand::Ok;
    bool ended = false;
};
