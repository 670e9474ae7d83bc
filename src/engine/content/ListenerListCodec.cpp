#include "engine/content/ListenerListCodec.h"

#include <limits>

#include "engine/content/ScalarCodecs.h"
#include "engine/content/TypeInfo.h"

namespace engine {
namespace {

std::optional<ListenerArgument> StaticArgument(const ContentJson& json, CompileContext& context) {
    if (json.is_boolean()) {
        return json.get<bool>();
    }
    if (json.is_number_integer()) {
        const bool fits =
            json.is_number_unsigned()
                ? json.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                : json.get<int64_t>() >= std::numeric_limits<int>::min() &&
                      json.get<int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) {
            context.Fail(json.dump() + " is out of range for an int argument");
            return std::nullopt;
        }
        return static_cast<int>(json.get<int64_t>());
    }
    if (json.is_number_float()) {
        return static_cast<float>(json.get<double>());
    }
    if (json.is_string()) {
        return json.get<std::string>();
    }
    context.Fail("a listener argument is a bool, a number or a string, got " +
                 ContentError::Describe(json));
    return std::nullopt;
}

std::string Signature(const MethodInfo& method) {
    return method.declaringType + "." + method.name;
}

bool CheckEventArguments(const MethodInfo& method,
                         const std::optional<std::vector<ListenerArgumentKind>>& eventKinds,
                         CompileContext& context) {
    if (method.argument == ListenerArgumentKind::None) {
        return context.Fail(Signature(method) +
                            " takes no argument to pass the event's arguments to");
    }
    if (!eventKinds || method.argument == ListenerArgumentKind::ArgumentList) {
        return true;
    }
    if (eventKinds->empty() || !ListenerArgumentFits(eventKinds->front(), method.argument)) {
        return context.Fail(Signature(method) + " takes " +
                            ListenerArgumentKindName(method.argument) +
                            ", which this list's event does not pass");
    }
    return true;
}

std::optional<std::vector<ListenerArgument>> StaticArguments(const ContentJson* args,
                                                             const MethodInfo& method,
                                                             CompileContext& context) {
    std::vector<ListenerArgument> arguments;
    if (args) {
        auto step = context.At("args");
        if (!args->is_array()) {
            context.Fail("expected a list of arguments, got " + ContentError::Describe(*args));
            return std::nullopt;
        }
        for (size_t i = 0; i < args->size(); ++i) {
            auto index = context.At(i);
            std::optional<ListenerArgument> argument = StaticArgument((*args)[i], context);
            if (!argument) {
                return std::nullopt;
            }
            arguments.push_back(std::move(*argument));
        }
    }
    const ListenerArgumentKind wanted = method.argument;
    if (wanted == ListenerArgumentKind::ArgumentList) {
        return arguments;
    }
    const size_t count = wanted == ListenerArgumentKind::None ? 0 : 1;
    if (arguments.size() != count) {
        context.Fail(Signature(method) + " takes " + ListenerArgumentKindName(wanted) + ", but " +
                     std::to_string(arguments.size()) + " argument(s) are given");
        return std::nullopt;
    }
    if (count == 1) {
        auto step = context.At("args");
        auto index = context.At(size_t{0});
        if (!ListenerArgumentFits(KindOf(arguments[0]), wanted)) {
            context.Fail(Signature(method) + " takes " + ListenerArgumentKindName(wanted) +
                         ", got " + ContentError::Describe((*args)[0]));
            return std::nullopt;
        }
        if (wanted == ListenerArgumentKind::Float) {
            arguments[0] = *ListenerArgumentAsFloat(arguments[0]);
        }
    }
    return arguments;
}

std::optional<ListenerBinding> CompileBinding(
    const ContentJson& json, CompileContext& context,
    const std::optional<std::vector<ListenerArgumentKind>>& eventKinds) {
    if (!json.is_object()) {
        context.Fail("expected a listener binding {\"target\", \"method\", \"args\"}, got " +
                     ContentError::Describe(json));
        return std::nullopt;
    }
    for (const auto& [key, value] : json.items()) {
        if (key != "target" && key != "method" && key != "args" && key != "passEventArguments") {
            auto step = context.At(key);
            context.Fail("unknown key \"" + key +
                         "\" in a listener binding (target, method, args, passEventArguments)");
            return std::nullopt;
        }
    }
    const auto target = json.find("target");
    const auto method = json.find("method");
    if (target == json.end() || method == json.end()) {
        context.Fail(std::string("a listener binding needs \"") +
                     (target == json.end() ? "target" : "method") + "\"");
        return std::nullopt;
    }
    ListenerBinding binding;
    const TypeInfo* targetType = nullptr;
    {
        auto step = context.At("target");
        const auto resolved =
            context.ResolveTarget(*target, CompileContext::TargetRule::Any, typeid(Object));
        if (!resolved) {
            return std::nullopt;
        }
        binding.target = resolved->address;
        targetType = resolved->type;
    }
    {
        auto step = context.At("method");
        if (!method->is_string()) {
            context.Fail("expected a method name, got " + ContentError::Describe(*method));
            return std::nullopt;
        }
        const auto& name = method->get_ref<const std::string&>();
        binding.method = targetType ? targetType->FindMethod(name) : nullptr;
        if (!binding.method) {
            context.Fail("unknown method \"" + name + "\" on " +
                         (targetType ? targetType->Name() : std::string("the target")));
            return std::nullopt;
        }
    }
    if (const auto pass = json.find("passEventArguments"); pass != json.end()) {
        auto step = context.At("passEventArguments");
        if (!pass->is_boolean()) {
            context.Fail("expected true or false, got " + ContentError::Describe(*pass));
            return std::nullopt;
        }
        binding.passEventArguments = pass->get<bool>();
    }
    const auto args = json.find("args");
    if (binding.passEventArguments) {
        if (args != json.end() && !args->empty()) {
            auto step = context.At("args");
            context.Fail("a binding that passes the event's arguments takes no \"args\"");
            return std::nullopt;
        }
        if (!CheckEventArguments(*binding.method, eventKinds, context)) {
            return std::nullopt;
        }
        return binding;
    }
    std::optional<std::vector<ListenerArgument>> arguments =
        StaticArguments(args == json.end() ? nullptr : &*args, *binding.method, context);
    if (!arguments) {
        return std::nullopt;
    }
    binding.arguments = std::move(*arguments);
    return binding;
}

ContentJson ArgumentToJson(const ListenerArgument& argument, WriteContext& context) {
    struct Visitor {
        WriteContext& context;
        ContentJson operator()(std::monostate) const { return nullptr; }
        ContentJson operator()(bool b) const { return b; }
        ContentJson operator()(int i) const { return i; }
        ContentJson operator()(float f) const { return FieldCodec<float>::ToJson(f); }
        ContentJson operator()(const std::string& s) const { return s; }
        ContentJson operator()(const Ref<Object>& o) const { return context.ReferenceTo(o.Get()); }
    };
    return std::visit(Visitor{context}, argument);
}

}  // namespace

std::optional<std::vector<ListenerBinding>> ListenerListCodec::Compile(
    const ContentJson& json, CompileContext& context,
    const std::optional<std::vector<ListenerArgumentKind>>& eventKinds) {
    if (!json.is_array()) {
        context.Fail("expected a list of listener bindings, got " + ContentError::Describe(json));
        return std::nullopt;
    }
    std::vector<ListenerBinding> bindings;
    for (size_t i = 0; i < json.size(); ++i) {
        auto step = context.At(i);
        std::optional<ListenerBinding> binding = CompileBinding(json[i], context, eventKinds);
        if (!binding) {
            return std::nullopt;
        }
        bindings.push_back(std::move(*binding));
    }
    return bindings;
}

bool ListenerListCodec::Build(const std::vector<ListenerBinding>& bindings, ListenerListBase& out,
                              BuildContext& build, const std::string& jsonPath) {
    out.ClearPersistentListeners();
    for (const ListenerBinding& binding : bindings) {
        Object* target = build.Find(binding.target);
        if (!target) {
            return build.Fail(jsonPath, "a listener's target is missing from the instance");
        }
        PersistentListener listener;
        listener.target = Ref<Object>(target);
        listener.typeName = binding.method->declaringType;
        listener.methodName = binding.method->name;
        listener.staticArguments = binding.arguments;
        listener.passEventArguments = binding.passEventArguments;
        listener.invoke = binding.method->invoke;
        out.AddPersistentListener(std::move(listener));
    }
    return true;
}

ContentJson ListenerListCodec::Write(const ListenerListBase& list, WriteContext& context) {
    ContentJson bindings = ContentJson::array();
    for (const PersistentListener& listener : list.PersistentListeners()) {
        ContentJson binding = {{"target", context.ReferenceTo(listener.target.Get())},
                               {"method", listener.methodName}};
        if (listener.passEventArguments) {
            binding["passEventArguments"] = true;
        } else if (!listener.staticArguments.empty()) {
            ContentJson args = ContentJson::array();
            for (const ListenerArgument& argument : listener.staticArguments) {
                args.push_back(ArgumentToJson(argument, context));
            }
            binding["args"] = std::move(args);
        }
        bindings.push_back(std::move(binding));
    }
    return bindings;
}

}  // namespace engine
