#pragma once

struct EditorParts;
class QWidget;

// File > Publish Views: asks for the size (1920 x 1080 or 3840 x 2160, or any
// from 320 x 240 to 3840 x 2160), which of the five views (all unless told), the
// folder (the one last used for this layout, else the layout's own) and the
// names floated over the bunkers (none, codes, or labels with codes where a
// bunker has none), remembering the answers; asks once before replacing files
// of the same names, then writes the views or says why it wrote none.
void publishViews(EditorParts& editor, QWidget* owner);
