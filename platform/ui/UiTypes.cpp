/*
 * Adds the interface's types to the global type registry. Components go in through add, while
 * RectTransform registers itself through registerKind, being a kind of transform and not a
 * component in this list.
 */
#include "platform/ui/UiTypes.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/MeshText.h"
#include "platform/ui/ModelPreview.h"
#include "platform/ui/PortraitLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace engine {

void registerUiTypes() {
    TypeRegistry& types = TypeRegistry::global();
    RectTransform::registerKind(types);
    types.add<Canvas>();
    types.add<Image>();
    types.add<Text>();
    types.add<MeshText>();
    types.add<ModelPreview>();
    types.add<Button>();
    types.add<Slider>();
    types.add<PortraitLayout>();
}

} // namespace engine
