def all_backgrounds():
    return {}
