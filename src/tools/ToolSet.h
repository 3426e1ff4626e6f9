#pragma once

#include "tools/Tool.h"

// The toolbar's tools, one object each.
Tool& rotateViewTool();
Tool& moveViewTool();
Tool& moveObjTool();
Tool& rotateObjTool();
Tool& selectObjTool();
Tool& createObjTool();
Tool& cloneObjTool();
Tool& tapeMeasureTool();
Tool& laneTool();
