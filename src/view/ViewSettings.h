#pragma once

// Pushes the nine view settings into the scene in their fixed order.
void reapplyViewSettings();
