#pragma once

#include "platform/Dialog.h"

extern const DialogBehaviour viewOptionsDialog;
extern const DialogBehaviour engineInfoDialog;
extern const DialogBehaviour productInfoDialog;

// Sets the View Options check boxes from the view settings (the Options command).
void showViewSettingsIn(DialogWindow& dialog);
