#pragma once

#include "shell/ShellState.h"

// Hands pending events to an open modeless dialog (and to every other window:
// the toolkit's queue is one for the thread).
void pumpDialogMessage(DialogHandle dialog);
