#pragma once

// Where Debian's OGRE 1.12 keeps its plug-ins (plugins.cfg names it too).
constexpr const char* enginePluginFolder = "/usr/lib/x86_64-linux-gnu/OGRE";
