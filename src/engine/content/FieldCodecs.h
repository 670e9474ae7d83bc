#pragma once
// Every field codec content knows (see FieldCodec.h); included by TypeBuilder.h.
#include "engine/content/AssetReferenceCodec.h"
#include "engine/content/FieldCodec.h"
#include "engine/content/ListCodec.h"
#include "engine/content/ListenerListCodec.h"
#include "engine/content/MathCodecs.h"
#include "engine/content/ReferenceCodec.h"
#include "engine/content/ScalarCodecs.h"
#include "engine/content/TemplateCodec.h"
