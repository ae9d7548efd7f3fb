#pragma once
// The tasks a land character performs. Lengths are in seconds; "plays" counts whole
// plays of an animation row (frames × frame time).
#include "land/DwellerAITask.h"
#include "land/DwellerAITask_Cast.h"
#include "land/DwellerAITask_Dance.h"
#include "land/DwellerAITask_Disappear.h"
#include "land/DwellerAITask_Fall.h"
#include "land/DwellerAITask_Farm.h"
#include "land/DwellerAITask_Follow.h"
#include "land/DwellerAITask_Function.h"
#include "land/DwellerAITask_Income.h"
#include "land/DwellerAITask_Path.h"
#include "land/DwellerAITask_Play.h"
#include "land/DwellerAITask_Rotate.h"
#include "land/DwellerAITask_SetPosition.h"
#include "land/DwellerAITask_SilenceAdj.h"
#include "land/DwellerAITask_Sit.h"
#include "land/DwellerAITask_Stay.h"
#include "land/DwellerAITask_StayTillCalled.h"
#include "land/DwellerAITask_Talk.h"
#include "land/DwellerAITask_TalkSimple.h"
#include "land/DwellerAITask_Teleport.h"
#include "land/DwellerAITask_Wait.h"
#include "land/DwellerAITask_Wave.h"

#include <memory>
#include <string_view>
#include <vector>

namespace lv {

// Route scripts.
bool isRouteAction(std::u16string_view name);
std::unique_ptr<DwellerAITask> makeRouteTask(std::u16string_view name, Dweller* owner);
std::unique_ptr<DwellerAITask> makePathTask(std::vector<LandPoint> points, bool reversed, Dweller* owner);
// A random idle pause between "MinStayIdleTime" and "MaxStayIdleTime".
float randomIdlePause(const Dweller& d);
// A one-off land animation beside a character (notes, portals, a splash); a life of 0
// plays it once.
void addDisposable(Dweller& d, uint32_t animation, float x, float y, float life = 0.0f);

} // namespace lv
