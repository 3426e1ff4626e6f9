#pragma once

#include "platform/Dialog.h"

class EditorApp;
class FieldFiles;

DialogBehaviour viewOptionsDialog(EditorApp& editor, FieldFiles& files);
// The engine's and the product's info: they only close.
DialogBehaviour infoDialog(EditorApp& editor);

// Sets the View Options check boxes from the view settings (the Options command).
void showViewSettingsIn(DialogWindow& dialog, const EditorApp& editor);
