#pragma once

#include "platform/Dialog.h"

struct EditorParts;
class FieldFiles;

DialogBehaviour viewOptionsDialog(EditorParts& editor, FieldFiles& files);
// The engine's and the product's info: they only close.
DialogBehaviour infoDialog(EditorParts& editor);

// Sets the View Options check boxes from the view settings (the Options command).
void showViewSettingsIn(DialogWindow& dialog, const EditorParts& editor);
