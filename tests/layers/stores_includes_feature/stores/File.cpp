#include "sky/TargetsModel.h"
