#pragma once
#include "controller/view/IRaceDisplayObject.h"
#include "model/physics/IBodyDisplayObject.h"

// A picture that mirrors a body (or a ghost's recorded body).
class IRaceBodyView : public IRaceDisplayObject, public IBodyDisplayObject {};
