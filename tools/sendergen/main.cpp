// Writes a sender for each request of one message family: a function that takes the request's fields, fills the
// request and sends it. Its header names no library type, so that including it costs a feature nothing.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "GeneratedFiles.h"

namespace {

namespace fs = std::filesystem;
namespace pb = google::protobuf;

/// The C++ name of a field, as the protocol compiler makes it.
std::string nameOf(const pb::FieldDescriptor& field) {
    // Built on the first call and kept, as the names are looked up for every field. A field called
    // class becomes class_, and any other name passes through as it is.
    static const std::set<std::string> keywords = {
        "alignas",  "alignof", "and",      "asm",       "auto",     "bool",     "break",     "case",      "catch",
        "char",     "class",   "const",    "constexpr", "continue", "decltype", "default",   "delete",    "do",
        "double",   "else",    "enum",     "explicit",  "export",   "extern",   "false",     "float",     "for",
        "friend",   "goto",    "if",       "inline",    "int",      "long",     "mutable",   "namespace", "new",
        "noexcept", "not",     "nullptr",  "operator",  "or",       "private",  "protected", "public",    "register",
        "return",   "short",   "signed",   "sizeof",    "static",   "struct",   "switch",    "template",  "this",
        "throw",    "true",    "try",      "typedef",   "typeid",   "typename", "union",     "unsigned",  "using",
        "virtual",  "void",    "volatile", "while",     "xor"};
    return keywords.contains(field.name()) ? field.name() + "_" : field.name();
}

/// `Outer.Inner` is `Outer_Inner` in C++.
std::string classOf(const pb::Descriptor& type) {
    // Cuts the package and the dot after it: moxproto.Outer.Inner loses 8 + 1 characters and
    // leaves Outer.Inner. This counts on the file declaring a package.
    std::string name = type.full_name().substr(type.file()->package().size() + 1);
    for (char& c : name) c = c == '.' ? '_' : c;
    return name;
}

std::string scalarOf(const pb::FieldDescriptor& field) {
    switch (field.cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_INT32: return "std::int32_t";
        case pb::FieldDescriptor::CPPTYPE_INT64: return "std::int64_t";
        case pb::FieldDescriptor::CPPTYPE_UINT32: return "std::uint32_t";
        case pb::FieldDescriptor::CPPTYPE_UINT64: return "std::uint64_t";
        case pb::FieldDescriptor::CPPTYPE_DOUBLE: return "double";
        case pb::FieldDescriptor::CPPTYPE_FLOAT: return "float";
        case pb::FieldDescriptor::CPPTYPE_BOOL: return "bool";
        // An enum travels as int because the generated header must not name the library's enum
        // types. fillOf casts it back in the generated source.
        case pb::FieldDescriptor::CPPTYPE_ENUM: return "int";
        case pb::FieldDescriptor::CPPTYPE_STRING: return "std::string";
        // The name alone is enough for a signature, since headerOf declares the class ahead and
        // parameterOf passes it by reference or in a span.
        case pb::FieldDescriptor::CPPTYPE_MESSAGE: return "moxproto::" + classOf(*field.message_type());
    }
    // The switch has no default, so a compiler that warns about unhandled enum values can point
    // out a missing case. This line catches a value outside the list at run time.
    throw std::logic_error("a field of no known type");
}

bool isRecord(const pb::FieldDescriptor& field) {
    return field.cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE;
}

std::string parameterOf(const pb::FieldDescriptor& field) {
    const std::string type = scalarOf(field);
    // Tested first, because a repeated field may hold records or strings, which the tests below
    // would take for single ones. A repeated int32 called ids gives "std::span<const std::int32_t>
    // ids".
    if (field.is_repeated()) return "std::span<const " + type + "> " + nameOf(field);
    // A field that can be absent becomes an optional, so the caller can leave it out. Records are
    // kept out of this although they have presence: they are passed by reference, so the caller
    // must always give one.
    if (field.has_presence() && !isRecord(field)) return "std::optional<" + type + "> " + nameOf(field);
    if (isRecord(field) || field.cpp_type() == pb::FieldDescriptor::CPPTYPE_STRING) {
        return "const " + type + "& " + nameOf(field);
    }
    return type + " " + nameOf(field);
}

/// The statement that puts the parameter into `request`.
std::string fillOf(const pb::FieldDescriptor& field) {
    const std::string name = nameOf(field);
    const std::string& member = field.name();
    // Works for repeated enums without a cast, since protobuf stores them as a RepeatedField of
    // int, which matches the span's element type.
    if (field.is_repeated())
        return "    request.mutable_" + member + "()->Add(" + name + ".begin(), " + name + ".end());\n";
    if (isRecord(field)) return "    *request.mutable_" + member + "() = " + name + ";\n";
    // A pattern in which VALUE marks the place of the argument, so that the cast is written once
    // for both uses below. A nested enum is prefixed with its outer class: Kind inside Outer gives
    // moxproto::Outer_Kind, while one at the top of its file gives moxproto::Kind.
    const std::string value =
        field.cpp_type() == pb::FieldDescriptor::CPPTYPE_ENUM
            ? "static_cast<moxproto::" +
                  (field.enum_type()->containing_type() ? classOf(*field.enum_type()->containing_type()) + "_"
                                                        : std::string()) +
                  field.enum_type()->name() + ">(VALUE)"
            : "VALUE";
    auto with = [&](const std::string& what) {
        std::string text = value;
        text.replace(text.find("VALUE"), 5, what);
        return text;
    };
    // An empty optional leaves the field unset, which the receiver can tell from a field set to
    // zero. For a field called count this writes "if (count) request.set_count(*count);".
    if (field.has_presence()) return "    if (" + name + ") request.set_" + member + "(" + with("*" + name) + ");\n";
    return "    request.set_" + member + "(" + with(name) + ");\n";
}

// Serves both the declaration, with an empty scope, and the definition, with "send::", so the two
// cannot drift apart. Parameters follow the order in which the message declares its fields, so
// reordering fields in the proto file changes the calls.
std::string signatureOf(const pb::Descriptor& request, const std::string& scope) {
    std::string text = "void " + scope + request.name() + "(";
    for (int i = 0; i < request.field_count(); ++i) {
        // Asks for the real oneof, because a proto3 optional field sits in a synthetic one and is
        // to be accepted.
        if (request.field(i)->real_containing_oneof()) {
            throw std::runtime_error(request.name() + ": a request with a oneof has no sender");
        }
        // A map field also counts as repeated, with a generated entry message as its element, so
        // without this test parameterOf would offer a span of entries.
        if (request.field(i)->is_map())
            throw std::runtime_error(request.name() + ": a request with a map has no sender");
        text += (i ? ", " : "") + parameterOf(*request.field(i));
    }
    return text + ")";
}

struct Family {
    std::string name;
    std::vector<const pb::Descriptor*> requests;
};

std::string headerOf(const Family& family) {
    // A set, so that a record used by several requests is declared once, and in sorted order,
    // which keeps the output the same from run to run.
    std::set<std::string> records;
    for (const auto* request : family.requests) {
        for (int i = 0; i < request->field_count(); ++i) {
            // A nested record can be declared ahead too, as protobuf makes Outer.Inner a class
            // Outer_Inner at namespace level.
            if (isRecord(*request->field(i))) records.insert(classOf(*request->field(i)->message_type()));
        }
    }
    std::string signatures;
    // The signatures are built before the text around them, because the choice of includes is made
    // by searching them.
    for (const auto* request : family.requests) signatures += signatureOf(*request, "") + ";\n";
    std::string text =
        "// Generated from proto/" + family.name + ".proto: a sender for each request.\n#pragma once\n\n";
    std::string includes;
    for (const std::string header : {"cstdint", "optional", "span", "string"}) {
        if (signatures.find(header == "cstdint" ? "std::int" : "std::" + header) != std::string::npos) {
            includes += "#include <" + header + ">\n";
        }
    }
    if (!includes.empty()) text += includes + "\n";
    if (!records.empty()) {
        text += "namespace moxproto {\n";
        for (const auto& record : records) text += "class " + record + ";\n";
        text += "}  // namespace moxproto\n\n";
    }
    text += "/// Each fills its request of proto/" + family.name +
            ".proto with its arguments and sends it (ProtoManager::send).\n";
    text += "namespace send {\n\n";
    return text + signatures + "\n}  // namespace send\n";
}

std::string sourceOf(const Family& family) {
    std::string text = "// Generated from proto/" + family.name + ".proto.\n";
    text += "#include \"proto/" + family.name + ".send.h\"\n\n";
    text += "#include \"proto/" + family.name + ".pb.h\"\n#include \"runtime/net/ProtoManager.h\"\n";
    for (const auto* request : family.requests) {
        text += "\n" + signatureOf(*request, "send::") + " {\n";
        // A request without fields has nothing to fill, so its sender passes the shared default
        // instance instead of making an object.
        if (request->field_count() == 0) {
            text += "    ProtoManager::send(moxproto::" + request->name() + "::default_instance());\n}\n";
            continue;
        }
        text += "    moxproto::" + request->name() + " request;\n";
        for (int i = 0; i < request->field_count(); ++i) text += fillOf(*request->field(i));
        text += "    ProtoManager::send(request);\n}\n";
    }
    return text;
}

/// The family of `name`.proto from a descriptor set that the protocol compiler wrote with its imports.
Family familyOf(const pb::DescriptorPool& pool, const std::string& name) {
    // The name must match the set's entry exactly, so the file has to be listed there without a
    // folder before it.
    const pb::FileDescriptor* file = pool.FindFileByName(name + ".proto");
    if (!file) throw std::runtime_error("the descriptor set does not hold " + name + ".proto");
    Family family{.name = name, .requests = {}};
    for (int i = 0; i < file->message_type_count(); ++i) {
        const auto* type = file->message_type(i);
        // Only messages at the top of the file are looked at, and only those named like
        // m_example_tos; one that ends in _toc is passed over. A file with no match gives an empty
        // family and no error.
        if (type->name().starts_with("m_") && type->name().ends_with("_tos")) family.requests.push_back(type);
    }
    return family;
}

/// Builds every file of the set, each after those it imports, as the protocol compiler lists them.
void read(const fs::path& descriptors, pb::DescriptorPool& pool) {
    pb::FileDescriptorSet set;
    std::ifstream input(descriptors, std::ios::binary);
    // A file that could not be opened fails here as well, so missing and damaged input end in the
    // same error.
    if (!set.ParseFromIstream(&input)) throw std::runtime_error("cannot read " + descriptors.string());
    for (const auto& proto : set.file()) {
        // BuildFile returns null when a file does not fit, for instance when an import is not in
        // the pool yet, so the order of the set must be kept.
        if (!pool.BuildFile(proto)) throw std::runtime_error("cannot build " + proto.name());
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Four arguments are the least: the program's name, the descriptor set, the folder and one
    // family. Wrong usage ends with 2, failed work with 1.
    if (argc < 4) {
        std::fprintf(stderr, "usage: sendergen DESCRIPTOR_SET OUTPUT_FOLDER FAMILY...\n");
        return 2;
    }
    // Owns the descriptors that each Family points to, so it has to outlive the loop below.
    pb::DescriptorPool pool;
    try {
        // Every family is looked up in this pool, so a failure here ends the run.
        read(argv[1], pool);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sendergen: error: %s\n", error.what());
        return 1;
    }
    const fs::path folder = argv[2];
    int status = 0;
    for (int i = 3; i < argc; ++i) {
        // Each family has its own try block: one that fails is reported and sets the exit status,
        // and the rest are still generated.
        try {
            const Family family = familyOf(pool, argv[i]);
            // headerOf builds every signature before anything is written, so a request with a
            // oneof or a map throws here and leaves both of the family's files as they were.
            generated::writeIfChanged(folder / (family.name + ".send.h"), headerOf(family));
            generated::writeIfChanged(folder / (family.name + ".send.cpp"), sourceOf(family));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "proto/%s.proto: error: %s\n", argv[i], error.what());
            status = 1;
        }
    }
    return status;
}
