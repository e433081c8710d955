/*
 * Runs, reads and writes event calls that are stored as data: a target object, a component type
 * name, an operation name and an argument. Reading fills the list and reports malformed entries to
 * the context. Running looks the names up afresh on each call and, when something doesn't resolve,
 * logs a warning and skips the call instead of failing. Writing uses the same keys that reading
 * expects.
 */
#include "platform/core/event_list.h"

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/reflect/codec.h"
#include "platform/reflect/read_context.h"
#include "platform/reflect/type_builder.h"

namespace Platform {

namespace {
std::string Describe(const PersistentCall& call) {
  return call.component + "." + call.operation;
}
}  // namespace

void RunPersistentCall(const PersistentCall& call, const Json* dynamicArgument) {
  GameObject* target = call.target.Get();
  // The target may have been destroyed since the call was read, in which case the handle gives
  // null.
  if (!target) {
    LogWarning("Event call " + Describe(call) + " has no target object; skipped.");
    return;
  }
  // A dynamic call takes the value passed by the raiser and ignores its stored one. Either way the
  // result may be null, meaning no argument.
  const Json* argument =
      call.dynamic ? dynamicArgument : (call.argument ? &*call.argument : nullptr);
  // GameObject is not a component, so the type lookup below can't serve it and its one operation
  // is handled by hand.
  if (call.component == "GameObject") {
    if (call.operation == "SetActive" && argument && argument->is_boolean()) {
      target->SetActive(argument->get<bool>());
    } else {
      LogWarning("Event call " + Describe(call) + " on '" + target->name +
                 "': GameObject offers only SetActive(true/false); skipped.");
    }
    return;
  }
  Component* component = target->GetComponentByTypeName(call.component);
  if (!component) {
    LogWarning("Event call " + Describe(call) + ": '" + target->name + "' has no " +
               call.component + "; skipped.");
    return;
  }
  const OperationInfo* op = component->GetType().FindOperation(call.operation);
  if (!op) {
    LogWarning("Event call " + Describe(call) + ": " + component->GetType().name +
               " has no operation " + call.operation + "; skipped.");
    return;
  }
  // A fresh context for each call, so the warning reports only this call's argument errors.
  ReadContext context;
  if (!op->call(component, OperationArgument{argument, call.objectArgument.Get()}, context)) {
    LogWarning("Event call " + Describe(call) + " on '" + target->name +
               "': bad argument: " + context.Describe());
  }
}

// The list is emptied first, so null input means no calls and a wrong type leaves none behind.
void ReadPersistentCalls(const Json& j, std::vector<PersistentCall>& out, ReadContext& ctx) {
  out.clear();
  if (j.is_null()) return;
  if (!j.is_array()) {
    ctx.Error("expected a list of calls, found " + JsonTypeName(j));
    return;
  }
  // Sized first: deferred references point into the elements.
  out.resize(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    ReadScope scope(ctx, i);
    const Json& entry = j[i];
    PersistentCall& call = out[i];
    if (!entry.is_object()) {
      ctx.Error("expected a call object, found " + JsonTypeName(entry));
      // The element stays in place with default values, so later entries keep the same index as in
      // the input.
      continue;
    }
    for (const char* key : {"component", "operation"}) {
      if (!entry.contains(key) || !entry[key].is_string()) {
        ctx.Error(std::string("a call needs \"") + key + "\" as a text");
      }
    }
    // The reads below need both keys present as texts.
    if (!ctx.ok()) continue;
    call.component = entry["component"].get<std::string>();
    call.operation = entry["operation"].get<std::string>();
    call.dynamic = entry.value("dynamic", false);
    if (entry.contains("target")) {
      ReadScope targetScope(ctx, std::string("target"));
      Codec<Ref<GameObject>>::Read(entry["target"], call.target, ctx);
    }
    if (entry.contains("argument")) {
      const Json& arg = entry["argument"];
      // An object holding "$ref" is resolved as an object reference; other JSON, such as 3 or a
      // plain object, is stored unchanged as the argument.
      if (arg.is_object() && arg.contains("$ref")) {
        ReadScope argScope(ctx, std::string("argument"));
        Codec<Ref<GameObject>>::Read(arg, call.objectArgument, ctx);
      } else {
        call.argument = arg;
      }
    }
  }
}

Json WritePersistentCalls(const std::vector<PersistentCall>& calls) {
  Json array = Json::array();
  for (const PersistentCall& call : calls) {
    Json entry = Json::object();
    entry["target"] = WriteObjectReference(call.target.Get());
    entry["component"] = call.component;
    entry["operation"] = call.operation;
    if (call.argument) entry["argument"] = *call.argument;
    // Both kinds share the "argument" key, so an object reference replaces a plain value if both
    // are set. Reading fills only one of them per entry.
    if (call.objectArgument) entry["argument"] = WriteObjectReference(call.objectArgument.Get());
    // Left out when false, which is what reading assumes for a missing key.
    if (call.dynamic) entry["dynamic"] = true;
    array.push_back(std::move(entry));
  }
  return array;
}

}  // namespace Platform
