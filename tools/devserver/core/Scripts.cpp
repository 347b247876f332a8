#include "devserver/core/Scripts.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>

#include "base/Text.h"
#include "config/messages/MessageCatalog.h"
#include "devserver/core/Server.h"
#include "platform/Files.h"

namespace devserver {
namespace {

namespace pb = google::protobuf;

/// `Messages` gets a field for each message kind, so the text format checks a script against the whole schema.
constexpr const char* SCRIPT_SCHEMA = R"(
    name: "script.proto"
    message_type { name: "Messages" }
    message_type { name: "Script" field { number: 1 name: "rule" label: LABEL_REPEATED type_name: "Rule" } }
    message_type {
        name: "Rule"
        field { number: 1 name: "when" type_name: "Messages" }
        field { number: 2 name: "on_enter" type: TYPE_BOOL }
        field { number: 3 name: "name" type: TYPE_STRING }
        field { number: 4 name: "if" label: LABEL_REPEATED type: TYPE_STRING }
        field { number: 5 name: "unless" label: LABEL_REPEATED type: TYPE_STRING }
        field { number: 6 name: "set" label: LABEL_REPEATED type: TYPE_STRING }
        field { number: 7 name: "clear" label: LABEL_REPEATED type: TYPE_STRING }
        field { number: 8 name: "echo" label: LABEL_REPEATED type: TYPE_STRING }
        field { number: 9 name: "give" label: LABEL_REPEATED type: TYPE_STRING }
        field { number: 10 name: "send" label: LABEL_REPEATED type_name: "Messages" }
        field { number: 11 name: "then" label: LABEL_REPEATED type_name: "Messages" }
    })";

const Message& scriptPrototype() {
    static pb::DescriptorPool pool(pb::DescriptorPool::generated_pool());
    static pb::DynamicMessageFactory factory;
    static const Message& prototype = []() -> const Message& {
        pb::FileDescriptorProto file;
        pb::TextFormat::ParseFromString(SCRIPT_SCHEMA, &file);
        for (const char* schema : MessageCatalog::schemaFiles()) file.add_dependency(schema);
        pb::DescriptorProto& messages = *file.mutable_message_type(0);
        for (const MessageKind& kind : MessageCatalog::all()) {
            pb::FieldDescriptorProto& field = *messages.add_field();
            field.set_number(messages.field_size());
            field.set_name(kind.name);
            field.set_type_name(kind.prototype->GetTypeName());
        }
        factory.SetDelegateToGeneratedFactory(true);
        return *factory.GetPrototype(pool.BuildFile(file)->FindMessageTypeByName("Script"));
    }();
    return prototype;
}

const std::map<std::string, std::string>& shippedScripts() {
    static const auto scripts = [] {
        const auto project = std::filesystem::canonical(Files::getInstance().installFolder()).parent_path();
        std::map<std::string, std::string> texts;
        const auto add = [&](const std::filesystem::path& file) {
            texts[file.lexically_relative(project)] = files::read(file).value();
        };
        for (const auto& file : std::filesystem::directory_iterator(project / "tools/devserver/scripts")) {
            if (file.path().extension() == ".txtpb") add(file);
        }
        // The rules of a feature lie in its folder, as server.txtpb.
        for (const auto& file : std::filesystem::recursive_directory_iterator(project / "src/features")) {
            if (file.path().filename() == "server.txtpb") add(file);
        }
        return texts;
    }();
    return scripts;
}

/// Replaces `word`, with any "+N" or "-N" that follows it, by `value` plus or minus N.
std::string withNumber(std::string script, std::string_view word, int64_t value) {
    for (size_t at = 0; (at = script.find(word, at)) != script.npos;) {
        size_t end = at + word.size();
        int64_t offset = 0;
        if (script[end] == '+' || script[end] == '-') {
            size_t length = 0;
            offset = std::stoll(script.substr(end, 20), &length);
            end += length;
        }
        script.replace(at, end - at, text::number(value + offset));
    }
    return script;
}

struct FirstError : pb::io::ErrorCollector {
    void AddError(int line, int, const std::string& message) override {
        if (text.empty()) text = fmt::format("{}: {}", line + 1, message);
    }
    std::string text;
};

std::unique_ptr<Message> parse(const std::string& fileName, std::string source, const Player& player,
                               const Calendar& calendar) {
    source = withNumber(std::move(source), "$now", calendar.now());
    source = withNumber(std::move(source), "$opened", calendar.openedTime());
    source = withNumber(std::move(source), "$role_id", player.id);
    std::string quotedName;
    for (const char byte : player.name) quotedName += fmt::format("\\{:03o}", static_cast<unsigned char>(byte));
    source = text::replaceAll(source, "$role_name", quotedName);

    std::unique_ptr<Message> script(scriptPrototype().New());
    FirstError error;
    pb::TextFormat::Parser parser;
    parser.RecordErrorsTo(&error);
    if (!parser.ParseFromString(source, script.get())) throw std::runtime_error(fileName + ":" + error.text);
    return script;
}

/// The messages that are set in a `Messages`.
std::vector<const Message*> contents(const Message& holder) {
    std::vector<const pb::FieldDescriptor*> fields;
    holder.GetReflection()->ListFields(holder, &fields);
    std::vector<const Message*> messages;
    for (const auto* field : fields) messages.push_back(&holder.GetReflection()->GetMessage(holder, field));
    return messages;
}

/// Copies the request's field of that name into the reply, if both have one.
void echo(const std::string& name, const Message& request, Message& reply) {
    const auto* from = request.GetDescriptor()->FindFieldByName(name);
    const auto* to = reply.GetDescriptor()->FindFieldByName(name);
    if (!from || !to) return;
    const int count = from->is_repeated() ? request.GetReflection()->FieldSize(request, from) : 1;
    for (int i = 0; i < count; ++i) {
        std::string value;
        pb::TextFormat::PrintFieldValueToString(request, from, from->is_repeated() ? i : -1, &value);
        pb::TextFormat::MergeFromString(
            fmt::format(fmt::runtime(from->message_type() ? "{} {{{}}}" : "{}: {}"), name, value), &reply);
    }
}

}  // namespace

class Scripts::Rule {
public:
    explicit Rule(const Message& rule) : rule_(rule), read_(*rule.GetReflection()) {}

    bool onEnter() const { return read_.GetBool(rule_, field("on_enter")); }
    std::string name() const { return read_.GetString(rule_, field("name")); }

    std::vector<std::string> texts(const char* name) const {
        const auto list = read_.GetRepeatedFieldRef<std::string>(rule_, field(name));
        return {list.begin(), list.end()};
    }

    std::vector<const Message*> messages(const char* name) const {
        std::vector<const Message*> all;
        for (int i = 0; i < read_.FieldSize(rule_, field(name)); ++i) {
            std::ranges::copy(contents(read_.GetRepeatedMessage(rule_, field(name), i)), std::back_inserter(all));
        }
        return all;
    }

    bool isOpenTo(const Player& player) const {
        const auto marked = [&](const std::string& mark) { return player.marks.contains(mark); };
        return std::ranges::all_of(texts("if"), marked) && std::ranges::none_of(texts("unless"), marked);
    }

    bool fits(const Message& request) const {
        pb::util::MessageDifferencer differencer;
        differencer.set_scope(pb::util::MessageDifferencer::PARTIAL);
        return std::ranges::any_of(contents(read_.GetMessage(rule_, field("when"))), [&](const Message* pattern) {
            return pattern->GetDescriptor() == request.GetDescriptor() && differencer.Compare(*pattern, request);
        });
    }

private:
    const pb::FieldDescriptor* field(const char* name) const { return rule_.GetDescriptor()->FindFieldByName(name); }

    const Message& rule_;
    const pb::Reflection& read_;
};

Scripts::Scripts(Server& server) : server_(server), texts_(shippedScripts()) {}

bool Scripts::findRule(const Player& player, const std::string& word,
                       const std::function<bool(const Rule&)>& visit) const {
    for (const auto& [fileName, source] : texts_) {
        if (!text::contains(source, word)) continue;
        const auto script = parse(fileName, source, player, server_.calendar());
        const auto* rules = script->GetDescriptor()->field(0);
        for (int i = 0; i < script->GetReflection()->FieldSize(*script, rules); ++i) {
            const Rule rule(script->GetReflection()->GetRepeatedMessage(*script, rules, i));
            if (rule.isOpenTo(player) && visit(rule)) return true;
        }
    }
    return false;
}

void Scripts::follow(const Rule& rule, Player& player, const Message* request) {
    for (const std::string& mark : rule.texts("set")) player.marks.insert(mark);
    for (const std::string& mark : rule.texts("clear")) player.marks.erase(mark);
    for (const std::string& items : rule.texts("give")) gave.emit(player, items);
    for (const Message* written : rule.messages("send")) {
        const std::unique_ptr<Message> reply(written->New());
        reply->CopyFrom(*written);
        for (const std::string& name : rule.texts("echo")) {
            if (request) echo(name, *request, *reply);
        }
        player.send(*reply);
    }
    for (const Message* next : rule.messages("then")) {
        if (player.session) server_.dispatch(*player.session, *next);
    }
}

bool Scripts::answer(Player& player, const Message& request) {
    return findRule(player, request.GetDescriptor()->name(), [&](const Rule& rule) {
        if (!rule.fits(request)) return false;
        follow(rule, player, &request);
        return true;
    });
}

void Scripts::greet(Player& player) {
    findRule(player, "on_enter", [&](const Rule& rule) {
        if (rule.onEnter()) follow(rule, player, nullptr);
        return false;
    });
}

void Scripts::play(Player& player, const std::string& name) {
    bool played = false;
    findRule(player, name, [&](const Rule& rule) {
        if (rule.name() != name) return false;
        follow(rule, player, nullptr);
        played = true;
        return false;
    });
    if (!played) throw std::invalid_argument("no script rule is named " + name);
}

void Scripts::checkAll() const {
    for (const auto& [fileName, source] : texts_) parse(fileName, source, Player(), server_.calendar());
}

}  // namespace devserver
