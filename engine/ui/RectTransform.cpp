#include "engine/ui/RectTransform.h"

// Layout is computed by the UI toolkit; the rect itself only holds its values.
