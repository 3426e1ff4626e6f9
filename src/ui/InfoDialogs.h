#pragma once

#include "platform/Dialog.h"

std::intptr_t viewOptionsDialogProc(DialogWindow& dialog, const Message& message);
std::intptr_t engineInfoDialogProc(DialogWindow& dialog, const Message& message);
std::intptr_t productInfoDialogProc(DialogWindow& dialog, const Message& message);

// Sets the View Options check boxes from the view settings (the Options command).
void showViewSettingsIn(DialogWindow& dialog);
